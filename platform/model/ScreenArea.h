#pragma once
// Where the VGA's screen lands on an output of any shape: in the 4:3 shape of its monitor,
// whichever frame it shows (720x400 text and 640x480 pictures filled the same screen),
// centred with black bars.

namespace almanor {

struct PixelRect {
  int x = 0, y = 0, width = 0, height = 0;
  bool Empty() const { return width <= 0 || height <= 0; }
  bool operator==(const PixelRect&) const = default;
};

constexpr int ScreenShapeWidth = 4, ScreenShapeHeight = 3;

// The largest 4:3 area that fits the output, centred.
PixelRect ScreenArea(int outputWidth, int outputHeight);
// The smallest rectangle holding both.
PixelRect Union(const PixelRect& a, const PixelRect& b);
// The part both hold; empty when they do not meet.
PixelRect Intersection(const PixelRect& a, const PixelRect& b);

}  // namespace almanor
