#pragma once
// Frames of the VGA screen against images read back from a display or a file.

#include <cstdint>
#include <string>

#include "platform/model/VgaFrame.h"
#include "tests/support/RgbImage.h"

namespace almanor::testing {

std::uint32_t PixelOf(const RgbImage& image, int x, int y);
// How an image differs from a frame: empty when it is the frame pixel for pixel.
std::string Difference(const RgbImage& image, const Frame& frame);
// Every pixel a factor x factor block.
Frame Enlarged(const Frame& frame, int factor);
Frame FrameOf(const RgbImage& image);

}  // namespace almanor::testing
