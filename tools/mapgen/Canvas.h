#pragma once
// A 640x480 picture of colour numbers, and the scanline fill and line drawing that paint
// rings onto it.

#include <cstdint>
#include <vector>

#include "tools/mapgen/Atlas.h"

namespace almanor::mapgen {

constexpr int PictureWidth = 640;
constexpr int PictureHeight = 480;

// Half-open pixel rectangle.
struct Rect {
  int left = 0, top = 0, right = 0, bottom = 0;
};

class Canvas {
 public:
  Canvas() : pixels_(PictureWidth * PictureHeight, 0) {}

  std::uint8_t At(int x, int y) const { return pixels_[Index(x, y)]; }
  // Points off the picture are ignored.
  void Plot(int x, int y, std::uint8_t colour);

 private:
  static std::size_t Index(int x, int y) { return static_cast<std::size_t>(y) * PictureWidth + x; }
  std::vector<std::uint8_t> pixels_;
};

// Pixel (x, y) covers [x, x+1) x [y, y+1) of the rings' coordinates.
void FillRect(Canvas& canvas, Rect area, std::uint8_t colour);
// Even-odd fill: a pixel is painted when its centre lies inside, so holes stay open.
void FillRings(Canvas& canvas, const std::vector<Ring>& rings, Rect clip, std::uint8_t colour);
// A round dot centred on the pixel that holds the point.
void FillDot(Canvas& canvas, Point centre, int radius, Rect clip, std::uint8_t colour);
// One-pixel outlines of every ring.
void StrokeRings(Canvas& canvas, const std::vector<Ring>& rings, Rect clip, std::uint8_t colour);

}  // namespace almanor::mapgen
