#include "pictures/FileExists.h"

namespace almanor {

namespace {
constexpr std::size_t LongestName = 64;
}  // namespace

// The file services answer every failure of the search, device failures included, as
// "not found" and never ask the user anything, so no device-failure handler is needed.
bool FileExists(Files& files, std::string_view name) {
  if (name.empty() || name.size() > LongestName) return false;
  return files.FindFirst(name).has_value();
}

}  // namespace almanor
