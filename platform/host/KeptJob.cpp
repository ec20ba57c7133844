/*
 * Writes a job to a uniquely named hidden file and later renames it to the first free kept name.
 * WriteDraft hands the open folder and file to a JobDraft, which from then on closes them and
 * removes the file unless Name() succeeds. Names are built in fixed buffers, and failures travel
 * through errno, so its value must survive any clean-up.
 */
#include "platform/host/KeptJob.h"

#include <fcntl.h>
#include <stdio.h>
#include <unistd.h>

#include <cerrno>

#include "platform/host/Descriptor.h"

namespace almanor {

namespace {

constexpr mode_t KeptJobMode = 0666;  // narrowed by the user's umask
constexpr const char* KeptPrefix = "ALMANOR-PRINT-";
constexpr const char* KeptSuffix = ".TXT";
constexpr const char* DraftPrefix = ".ALMANOR-PRINT-";
constexpr const char* DraftSuffix = ".TMP";

// Appends to the NUL-terminated text ending at `at` (within `end`); answers the new end.
char* Append(char* at, const char* end, const char* text) noexcept {
  while (*text != '\0' && at + 1 < end) *at++ = *text++;
  *at = '\0';
  // Points at the closing NUL, so calls can be nested, each going on where the last stopped.
  return at;
}

// Takes numbers from 0 up. Digits come out last first, so 407 is stored as 7, 0, 4 and copied
// backwards; the do loop gives 0 its one digit.
char* AppendNumber(char* at, const char* end, long number) noexcept {
  char digits[24];
  int count = 0;
  do {
    digits[count++] = static_cast<char>('0' + number % 10);
    number /= 10;
  } while (number > 0);
  while (count > 0 && at + 1 < end) *at++ = digits[--count];
  *at = '\0';
  return at;
}

WrittenDraft DraftFailed(int error) { return {std::nullopt, std::error_code(error, std::generic_category())}; }

}  // namespace

void FormatKeptName(char (&name)[JobDraft::NameSize], int number) noexcept {
  const char* end = name + JobDraft::NameSize;
  Append(AppendNumber(Append(name, end, KeptPrefix), end, number), end, KeptSuffix);
}

// Takes ownership of both descriptors.
JobDraft::JobDraft(int folder, int file, const char* draftName) noexcept : folder_(folder), file_(file) {
  Append(draft_, draft_ + NameSize, draftName);
}

// The source is left with no descriptors and no name, so its destructor neither removes the file
// nor closes anything.
JobDraft::JobDraft(JobDraft&& other) noexcept : folder_(other.folder_), file_(other.file_) {
  Append(draft_, draft_ + NameSize, other.draft_);
  other.folder_ = other.file_ = -1;
  other.draft_[0] = '\0';
}

JobDraft::~JobDraft() { Remove(); }

void JobDraft::Close() noexcept {
  for (int* fd : {&file_, &folder_}) {
    if (*fd >= 0) ::close(*fd);
    *fd = -1;
  }
}

void JobDraft::Remove() noexcept {
  // Clean-up must not hide the error that led to it, which callers may read afterwards.
  const int error = errno;
  // Comes before Close(), since the name is relative to folder_.
  if (draft_[0] != '\0') ::unlinkat(folder_, draft_, 0);
  draft_[0] = '\0';
  Close();
  errno = error;
}

// The name is taken only if no file has it. A filesystem that cannot rename without
// replacing (NFS) links the new name instead, which never replaces either.
int JobDraft::Name() noexcept {
  if (draft_[0] == '\0') {
    errno = ENOENT;
    return 0;
  }
  if (file_ >= 0) {
    if (::fsync(file_) != 0) return 0;
    const int closed = ::close(file_);
    // Forgotten even if close failed: Linux has released the number by then, and closing it again
    // could hit another file.
    file_ = -1;
    if (closed != 0) return 0;
  }
  char name[NameSize];
  for (int number = 1;; ++number) {
    FormatKeptName(name, number);
    bool named = ::renameat2(folder_, draft_, folder_, name, RENAME_NOREPLACE) == 0;
    if (!named && errno == EINVAL && ::linkat(folder_, draft_, folder_, name, 0) == 0) {
      ::unlinkat(folder_, draft_, 0);
      named = true;
    }
    if (named) {
      draft_[0] = '\0';
      Close();
      return number;
    }
    // A taken name, reported by either call, moves on to the next number: with 1 and 2 present the
    // job becomes 3. Any other error leaves the draft in place.
    if (errno != EEXIST) return 0;
  }
}

// O_EXCL: a file of the same name, left by another run, is never written into.
WrittenDraft WriteDraft(const std::filesystem::path& folder, std::string_view job) {
  // O_PATH is enough to base the later calls on, and holding the folder keeps them in it even if
  // the current directory changes.
  const int directory = ::open(folder.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
  if (directory < 0) return DraftFailed(errno);
  for (long attempt = 1;; ++attempt) {
    // The longest name fits: 15 for the prefix, 10 for the process number, 1 for the dash, 19 for
    // the attempt and 4 for the suffix make 49, plus the NUL.
    char name[JobDraft::NameSize];
    const char* end = name + JobDraft::NameSize;
    Append(AppendNumber(Append(AppendNumber(Append(name, end, DraftPrefix), end, ::getpid()), end, "-"), end,
                        attempt),
           end, DraftSuffix);
    const int file = ::openat(directory, name, O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, KeptJobMode);
    if (file >= 0) {
      JobDraft draft(directory, file, name);
      if (!WriteAll(file, job)) return DraftFailed(errno);  // the draft removes itself
      return {std::move(draft), {}};
    }
    if (errno != EEXIST) {
      // Saved first, because close may change errno.
      const int error = errno;
      ::close(directory);
      return DraftFailed(error);
    }
  }
}

KeptJob KeepJob(const std::filesystem::path& folder, std::string_view job) {
  WrittenDraft written = WriteDraft(folder, job);
  if (!written.draft) return {std::nullopt, written.error};
  const int number = written.draft->Name();
  // The unnamed draft is removed when `written` goes out of scope.
  if (number == 0) return {std::nullopt, std::error_code(errno, std::generic_category())};
  char name[JobDraft::NameSize];
  FormatKeptName(name, number);
  return {folder / name, {}};
}

}  // namespace almanor
