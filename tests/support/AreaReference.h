#pragma once
// Area-weighted scaling as plainly as it can be written, to check the displays' scaler
// against: each target pixel the exact average of the frame area under it, integrated in
// floating point.

#include <cstdint>

#include "platform/model/VgaFrame.h"

namespace almanor::testing {

Frame AreaReference(const Frame& frame, int width, int height);
// The largest difference of one colour channel between two 0xRRGGBB pixels.
int LargestChannelDifference(std::uint32_t a, std::uint32_t b);

}  // namespace almanor::testing
