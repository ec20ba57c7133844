#include "platform/host/KeptJob.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <string>

#include "platform/host/Descriptor.h"

namespace almanor {

namespace {
constexpr mode_t KeptJobMode = 0666;  // narrowed by the user's umask

std::filesystem::path KeptJobName(const std::filesystem::path& folder, int number) {
  return folder / ("ALMANOR-PRINT-" + std::to_string(number) + ".TXT");
}

std::filesystem::path TemporaryName(const std::filesystem::path& folder, int attempt) {
  return folder /
         (".ALMANOR-PRINT-" + std::to_string(::getpid()) + "-" + std::to_string(attempt) + ".TMP");
}

KeptJob Failed(int error) { return {std::nullopt, std::error_code(error, std::generic_category())}; }

struct Temporary {
  Descriptor file;
  std::filesystem::path name;
};

// O_EXCL: a file of the same name, left by another run, is never written into.
std::optional<Temporary> CreateTemporary(const std::filesystem::path& folder) {
  for (int attempt = 1;; ++attempt) {
    std::filesystem::path name = TemporaryName(folder, attempt);
    Descriptor file(::open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, KeptJobMode));
    if (file.IsOpen()) return Temporary{std::move(file), std::move(name)};
    if (errno != EEXIST) return std::nullopt;
  }
}

// Gives the file its name unless that name is taken. A filesystem that cannot rename
// without replacing (NFS) links the new name instead, which never replaces either.
bool NameWithoutReplacing(const std::filesystem::path& from, const std::filesystem::path& to) {
  if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return true;
  if (errno != EINVAL) return false;
  if (::link(from.c_str(), to.c_str()) != 0) return false;
  ::unlink(from.c_str());
  return true;
}

KeptJob NameKeptJob(const std::filesystem::path& folder, const std::filesystem::path& temporary) {
  for (int number = 1;; ++number) {
    const std::filesystem::path name = KeptJobName(folder, number);
    if (NameWithoutReplacing(temporary, name)) return {name, {}};
    if (errno != EEXIST) return Failed(errno);
  }
}

}  // namespace

KeptJob KeepJob(const std::filesystem::path& folder, std::string_view job) {
  std::optional<Temporary> temporary = CreateTemporary(folder);
  if (!temporary) return Failed(errno);
  const bool written = WriteAll(temporary->file.Get(), job) && ::fsync(temporary->file.Get()) == 0;
  const int writeError = errno;
  const bool closed = temporary->file.Close();
  const int closeError = errno;
  KeptJob kept = !written ? Failed(writeError)
                 : !closed ? Failed(closeError)
                           : NameKeptJob(folder, temporary->name);
  if (!kept.file) ::unlink(temporary->name.c_str());
  return kept;
}

}  // namespace almanor
