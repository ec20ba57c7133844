#pragma once
// How a frame is drawn in a window (in the screen area of ScreenArea.h): sharp at every
// size, the frame first enlarged by whole factors with the nearest pixel, and only the
// remaining fraction smoothed.

#include "platform/model/ScreenArea.h"

namespace almanor {

struct WholeFactors {
  int x = 1, y = 1;
  bool operator==(const WholeFactors&) const = default;
};

// The nearest-pixel enlargement of a frame before it is smoothed onto the area: the
// largest whole factors that do not exceed the area, at least 1.
WholeFactors WholeEnlargement(int frameWidth, int frameHeight, const PixelRect& area);
// The whole multiple of 640x480 a window opens at: the largest that fits the usable
// desktop, at least 1.
int OpeningMultiple(int usableWidth, int usableHeight);

constexpr int AreaBaseWidth = 640, AreaBaseHeight = 480;

}  // namespace almanor
