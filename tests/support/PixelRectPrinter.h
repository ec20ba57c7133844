#pragma once
// Pixel rectangles as test failures show them.

#include <ostream>

#include "platform/model/ScreenArea.h"

namespace almanor {

inline void PrintTo(const PixelRect& r, std::ostream* out) {
  *out << r.width << "x" << r.height << " at " << r.x << "," << r.y;
}

}  // namespace almanor
