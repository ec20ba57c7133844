#include "platform/host/KeptJob.h"

#include <fcntl.h>

#include <cerrno>
#include <string>

#include "platform/host/Descriptor.h"

namespace almanor {

namespace {
constexpr mode_t KeptJobMode = 0666;  // narrowed by the user's umask

std::filesystem::path KeptJobName(const std::filesystem::path& directory, int number) {
  return directory / ("ALMANOR-PRINT-" + std::to_string(number) + ".TXT");
}
}  // namespace

std::optional<std::filesystem::path> KeepJob(const std::filesystem::path& directory,
                                             std::string_view job) {
  for (int number = 1;; ++number) {
    const std::filesystem::path name = KeptJobName(directory, number);
    // O_EXCL: an existing file, even one that appeared a moment ago, is never overwritten.
    Descriptor file(::open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, KeptJobMode));
    if (!file.IsOpen()) {
      if (errno == EEXIST) continue;
      return std::nullopt;
    }
    const bool written = WriteAll(file.Get(), job);
    if (!file.Close() || !written) return std::nullopt;
    return name;
  }
}

}  // namespace almanor
