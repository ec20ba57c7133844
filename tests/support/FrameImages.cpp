/*
 * Converts between images of separate colour bytes and frames of packed 0xRRGGBB pixels, and
 * describes how the two differ. PixelOf does the packing for both the comparison and FrameOf.
 */
#include "tests/support/FrameImages.h"

#include <sstream>

namespace almanor::testing {

std::uint32_t PixelOf(const RgbImage& image, int x, int y) {
  const auto rgb = image.At(x, y);
  return static_cast<std::uint32_t>(rgb[0]) << 16 | rgb[1] << 8 | rgb[2];
}

std::string Difference(const RgbImage& image, const Frame& frame) {
  // The sizes must agree before the pixels are compared, since the loops below index both by the
  // frame's size.
  if (image.width != frame.width || image.height != frame.height) {
    std::ostringstream out;
    out << image.width << "x" << image.height << " instead of " << frame.width << "x" << frame.height;
    return out.str();
  }
  // The count rises only on a mismatch, and the old value 0 picks out the first one, whose place
  // and colours are noted.
  long differing = 0;
  std::ostringstream first;
  for (int y = 0; y < frame.height; ++y)
    for (int x = 0; x < frame.width; ++x)
      if (PixelOf(image, x, y) != frame.pixels[y * frame.width + x] && differing++ == 0)
        first << "; the first at " << x << "," << y << ": " << std::hex << PixelOf(image, x, y) << " instead of "
              << frame.pixels[y * frame.width + x];
  if (differing == 0) return "";
  return std::to_string(differing) + " pixels differ" + first.str();
}

// Integer division repeats the pixels: with factor 2, target 5,3 reads source 2,1.
Frame Enlarged(const Frame& frame, int factor) {
  Frame big{frame.width * factor, frame.height * factor, {}};
  big.pixels.reserve(static_cast<std::size_t>(big.width * big.height));
  for (int y = 0; y < big.height; ++y)
    for (int x = 0; x < big.width; ++x) big.pixels.push_back(frame.pixels[(y / factor) * frame.width + x / factor]);
  return big;
}

Frame FrameOf(const RgbImage& image) {
  Frame frame{image.width, image.height, {}};
  for (int y = 0; y < image.height; ++y)
    for (int x = 0; x < image.width; ++x) frame.pixels.push_back(PixelOf(image, x, y));
  return frame;
}

}  // namespace almanor::testing
