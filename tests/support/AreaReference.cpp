/*
 * Scales a frame by averaging, for each target pixel, the source pixels its rectangle touches,
 * weighted by the area covered. Overlap gives the covered length on one axis, and the product of
 * two such lengths is the weight. From 3 pixels to 2, sx is 1.5, so target 0 takes source 0 with
 * weight 1 and source 1 with 0.5.
 */
#include "tests/support/AreaReference.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace almanor::testing {

namespace {
double Overlap(double low, double high, double cellLow, double cellHigh) {
  return std::max(0.0, std::min(high, cellHigh) - std::max(low, cellLow));
}
}  // namespace

Frame AreaReference(const Frame& frame, int width, int height) {
  Frame out{width, height, std::vector<std::uint32_t>(static_cast<std::size_t>(width) * height)};
  const double sx = double(frame.width) / width, sy = double(frame.height) / height;
  for (int ty = 0; ty < height; ++ty)
    for (int tx = 0; tx < width; ++tx) {
      double rgb[3] = {};
      // The last source pixel may have no overlap and then weighs 0; the min keeps it inside the
      // frame at the right edge.
      const int x0 = int(tx * sx), x1 = std::min(frame.width - 1, int((tx + 1) * sx));
      const int y0 = int(ty * sy), y1 = std::min(frame.height - 1, int((ty + 1) * sy));
      for (int y = y0; y <= y1; ++y)
        for (int x = x0; x <= x1; ++x) {
          const double w = Overlap(tx * sx, (tx + 1) * sx, x, x + 1) * Overlap(ty * sy, (ty + 1) * sy, y, y + 1);
          const std::uint32_t p = frame.pixels[static_cast<std::size_t>(y) * frame.width + x];
          for (int c = 0; c < 3; ++c) rgb[c] += w * ((p >> (16 - 8 * c)) & 0xFF);
        }
      std::uint32_t pixel = 0;
      // The weights add up to sx * sy, so dividing by it gives the average.
      for (int c = 0; c < 3; ++c) pixel = pixel << 8 | std::uint32_t(std::lround(rgb[c] / (sx * sy)));
      out.pixels[static_cast<std::size_t>(ty) * width + tx] = pixel;
    }
  return out;
}

int LargestChannelDifference(std::uint32_t a, std::uint32_t b) {
  int largest = 0;
  for (int c = 0; c < 3; ++c)
    largest = std::max(largest, std::abs(int((a >> (8 * c)) & 0xFF) - int((b >> (8 * c)) & 0xFF)));
  return largest;
}

}  // namespace almanor::testing
