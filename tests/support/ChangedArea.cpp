/*
 * Finds the smallest rectangle around all differing pixels by searching each row from both ends
 * and widening the bounds. Right and bottom are exclusive, so width and height are plain
 * differences.
 */
#include "tests/support/ChangedArea.h"

#include <algorithm>

namespace almanor::testing {

PixelRect ChangedArea(const Frame& before, const Frame& after) {
  const int width = after.width;
  if (before.width != width || before.height != after.height) return {0, 0, width, after.height};
  int left = width, right = 0, top = after.height, bottom = 0;
  for (int y = 0; y < after.height; ++y) {
    const std::uint32_t* was = before.pixels.data() + static_cast<std::ptrdiff_t>(y) * width;
    const std::uint32_t* is = after.pixels.data() + static_cast<std::ptrdiff_t>(y) * width;
    int first = 0;
    while (first < width && was[first] == is[first]) ++first;
    if (first == width) continue;
    // This search needs no bound, since the pixel at first is known to differ.
    int last = width - 1;
    while (was[last] == is[last]) --last;
    left = std::min(left, first);
    right = std::max(right, last + 1);
    top = std::min(top, y);
    bottom = y + 1;
  }
  // A changed row sets bottom to at least 1, so 0 means none changed.
  if (bottom == 0) return {};
  return {left, top, right - left, bottom - top};
}

}  // namespace almanor::testing
