#include "platform/posix/ProgramSearchPath.h"

#include <filesystem>
#include <system_error>

namespace almanor {

namespace {
// The kernel's link to the running executable, whatever name it was started by.
constexpr char ExecutableLink[] = "/proc/self/exe";
}  // namespace

PosixFiles::SearchPath ProgramSearchPath() {
  std::error_code error;
  const std::filesystem::path executable = std::filesystem::canonical(ExecutableLink, error);
  if (error) return {"."};
  // The build gives the installed maps' place relative to the installed executable's folder.
  const std::filesystem::path maps = executable.parent_path() / ALMANOR_MAPS_FROM_EXECUTABLE;
  return {".", maps.lexically_normal().string()};
}

}  // namespace almanor
