#include "pictures/StateMapScreen.h"

namespace almanor {

namespace {
constexpr std::size_t LongestName = 64;
}  // namespace

// The file services answer every failure, device failures included, as "not found", and
// never ask the user anything; that is all the guard has to achieve.
int FileExists(ProgramContext& ctx, std::string_view name) {
  if (name.empty() || name.size() > LongestName) return 0;
  return ctx.platform.files.FindFirst(name) ? -1 : 0;
}

}  // namespace almanor
