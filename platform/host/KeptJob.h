#pragma once
// A print job that failed after the printer was found ready is kept whole in a file,
// ALMANOR-PRINT-n.TXT, n the first number whose file does not exist yet; an existing file is
// never overwritten. The file appears whole or not at all: the bytes go to a hidden file
// beside it first, the job's draft, reach the disk, and only then take the name.

#include <filesystem>
#include <optional>
#include <string_view>
#include <system_error>

namespace almanor {

// Where a job was kept, or why the folder could not take it.
struct KeptJob {
  std::optional<std::filesystem::path> file;
  std::error_code error;  // when there is no file
};

struct WrittenDraft;

// A job's bytes in a hidden file of its folder, waiting to be named (kept) or removed
// (printed). Naming and removing use only async-signal-safe calls on what was fixed when the
// bytes were written, so that a signal handler may keep the job.
class JobDraft {
 public:
  static constexpr std::size_t NameSize = 64;

  JobDraft(JobDraft&& other) noexcept;
  JobDraft& operator=(JobDraft&&) = delete;
  JobDraft(const JobDraft&) = delete;
  JobDraft& operator=(const JobDraft&) = delete;
  // A draft neither named nor removed is removed.
  ~JobDraft();

  // Brings the bytes to the disk and gives the file the first free ALMANOR-PRINT-n.TXT;
  // answers n, or 0 with errno set when it failed (the draft is then still there).
  int Name() noexcept;
  void Remove() noexcept;
  // The hidden file's name in its folder.
  const char* DraftName() const { return draft_; }

 private:
  friend WrittenDraft WriteDraft(const std::filesystem::path& folder, std::string_view job);
  JobDraft(int folder, int file, const char* draftName) noexcept;
  void Close() noexcept;

  int folder_ = -1;
  int file_ = -1;
  char draft_[NameSize] = {};
};

// The draft, or why the folder could not take the whole job (it then leaves nothing).
struct WrittenDraft {
  std::optional<JobDraft> draft;
  std::error_code error;
};
WrittenDraft WriteDraft(const std::filesystem::path& folder, std::string_view job);

// "ALMANOR-PRINT-n.TXT", written into `name` without allocating (async-signal-safe).
void FormatKeptName(char (&name)[JobDraft::NameSize], int number) noexcept;

// The draft written and named at once.
KeptJob KeepJob(const std::filesystem::path& folder, std::string_view job);

}  // namespace almanor
