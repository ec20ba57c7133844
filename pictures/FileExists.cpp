#include "screens/StateMapScreen.h"

namespace almanor {

namespace {
constexpr std::size_t LongestName = 64;
}  // namespace

// The file services answer every failure of the search, device failures included, as
// "not found" and never ask the user anything, so no device-failure handler is needed.
int FileExists(ProgramContext& ctx, std::string_view name) {
  if (name.empty() || name.size() > LongestName) return 0;
  return ctx.platform.files.FindFirst(name) ? -1 : 0;
}

}  // namespace almanor
