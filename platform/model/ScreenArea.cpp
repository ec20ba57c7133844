/*
 * Fits a 4:3 area into an output and combines rectangles by their edges, the right and bottom ones
 * lying just outside.
 */
#include "platform/model/ScreenArea.h"

#include <algorithm>

namespace almanor {

PixelRect ScreenArea(int outputWidth, int outputHeight) {
  // The wider of the two shapes gets bars at its sides, the taller above and below.
  const bool wider = outputWidth * ScreenShapeHeight > outputHeight * ScreenShapeWidth;
  // An output of 1920x1080 is wider (5760 > 4320): the width becomes 1080 * 4 / 3 = 1440, with
  // bars of 240.
  const int width = wider ? outputHeight * ScreenShapeWidth / ScreenShapeHeight : outputWidth;
  const int height = wider ? outputHeight : outputWidth * ScreenShapeHeight / ScreenShapeWidth;
  return {(outputWidth - width) / 2, (outputHeight - height) / 2, width, height};
}

PixelRect Union(const PixelRect& a, const PixelRect& b) {
  // An empty rectangle is left out, or its corner would stretch the result towards it.
  if (a.Empty()) return b;
  if (b.Empty()) return a;
  const int left = std::min(a.x, b.x), top = std::min(a.y, b.y);
  const int right = std::max(a.x + a.width, b.x + b.width), bottom = std::max(a.y + a.height, b.y + b.height);
  return {left, top, right - left, bottom - top};
}

PixelRect Intersection(const PixelRect& a, const PixelRect& b) {
  const int left = std::max(a.x, b.x), top = std::max(a.y, b.y);
  const int right = std::min(a.x + a.width, b.x + b.width), bottom = std::min(a.y + a.height, b.y + b.height);
  // Rectangles that merely touch share no pixel and give the default, empty one.
  if (left >= right || top >= bottom) return {};
  return {left, top, right - left, bottom - top};
}

}  // namespace almanor
