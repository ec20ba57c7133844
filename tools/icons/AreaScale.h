#pragma once
// Shrinking a square of a frame to a smaller square with the shared area scaler: every new
// pixel is the average of the source pixels it covers, each weighted by how much of it is
// covered, so that small icons keep the colours of the large picture instead of picking
// stray pixels from it.

#include "platform/model/VgaFrame.h"

namespace almanor {

struct Square {
  int left = 0, top = 0, side = 0;
};

// A size x size frame; size is at most source.side and source lies inside the frame.
Frame ShrinkSquare(const Frame& frame, Square source, int size);

}  // namespace almanor
