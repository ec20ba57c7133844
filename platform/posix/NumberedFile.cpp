/*
 * Tries the numbers from 1 upwards until one can be created, then writes the bytes, and removes
 * the file again if writing or closing fails.
 */
#include "platform/posix/NumberedFile.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <string>

namespace almanor {

namespace {

constexpr mode_t NewFileMode = 0666;  // narrowed by the user's umask

bool WriteAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t n = ::write(fd, bytes.data(), bytes.size());
    if (n < 0 && errno == EINTR) continue;
    // A short write is normal and goes round again with the rest; a write of nothing counts as
    // failure, or the loop might never end.
    if (n <= 0) return false;
    bytes.remove_prefix(static_cast<std::size_t>(n));
  }
  return true;
}

}  // namespace

std::optional<std::filesystem::path> WriteNumberedFile(const std::filesystem::path& directory,
                                                       std::string_view prefix, std::string_view suffix,
                                                       std::string_view bytes) {
  for (int number = 1;; ++number) {
    const std::filesystem::path name =
        directory / (std::string(prefix) + std::to_string(number) + std::string(suffix));
    // O_EXCL makes the existence check and the creation one step; errors other than EEXIST end the
    // search, as a higher number would not help.
    const int fd = ::open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, NewFileMode);
    if (fd < 0) {
      if (errno == EEXIST) continue;
      return std::nullopt;
    }
    const bool written = WriteAll(fd, bytes);
    if (::close(fd) == 0 && written) return name;
    ::unlink(name.c_str());  // a file that is not whole is no file
    return std::nullopt;
  }
}

}  // namespace almanor
