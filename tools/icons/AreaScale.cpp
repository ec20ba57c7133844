/*
 * Copies the source square row by row into a frame of its own, which the shared scaler then brings
 * to the wanted size.
 */
#include "tools/icons/AreaScale.h"

#include <cstddef>

#include "platform/model/AreaScaler.h"

namespace almanor {

Frame ShrinkSquare(const Frame& frame, Square source, int size) {
  Frame square{source.side, source.side, {}};
  square.pixels.reserve(static_cast<std::size_t>(source.side) * source.side);
  for (int y = source.top; y < source.top + source.side; ++y) {
    // Rows lie a whole frame width apart.
    const auto row = frame.pixels.begin() + static_cast<std::ptrdiff_t>(y) * frame.width + source.left;
    square.pixels.insert(square.pixels.end(), row, row + source.side);
  }
  return Scaled(square, size, size);
}

}  // namespace almanor
