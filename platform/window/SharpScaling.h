#pragma once
// Where and how a frame is drawn in a window: in the 4:3 shape of the VGA's monitor,
// whichever frame it is (720x400 text and 640x480 pictures filled the same screen), centred
// with black bars. Sharp at every size: the frame is first enlarged by whole factors with
// the nearest pixel, and only the remaining fraction is smoothed.

namespace almanor {

struct PixelRect {
  int x = 0, y = 0, width = 0, height = 0;
  bool operator==(const PixelRect&) const = default;
};

struct WholeFactors {
  int x = 1, y = 1;
  bool operator==(const WholeFactors&) const = default;
};

// The largest 4:3 area that fits the output, centred.
PixelRect ScreenArea(int outputWidth, int outputHeight);
// The nearest-pixel enlargement of a frame before it is smoothed onto the area: the
// largest whole factors that do not exceed the area, at least 1.
WholeFactors WholeEnlargement(int frameWidth, int frameHeight, const PixelRect& area);
// The whole multiple of 640x480 a window opens at: the largest that fits the usable
// desktop, at least 1.
int OpeningMultiple(int usableWidth, int usableHeight);

constexpr int AreaBaseWidth = 640, AreaBaseHeight = 480;

}  // namespace almanor
