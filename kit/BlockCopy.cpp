/*
 * Moves rectangles of cells between the console and a screen image, one cell at a time, with the
 * mouse pointer hidden for the length of each copy. Screen edges are inclusive, and image indexes
 * outside the array are skipped.
 */
#include "kit/BlockCopy.h"

namespace almanor {

namespace {

constexpr int ImageCells = ScreenRows * ScreenColumns;

// Block copies hide the mouse pointer while they write, when a mouse driver is there.
class PointerHidden {
 public:
  explicit PointerHidden(ProgramContext& ctx) : ctx_(ctx) {
    if (ctx_.displayProfile.mousePresent) ctx_.platform.mouse.HidePointer();
  }
  ~PointerHidden() {
    if (ctx_.displayProfile.mousePresent) ctx_.platform.mouse.ShowPointer();
  }
  PointerHidden(const PointerHidden&) = delete;
  PointerHidden& operator=(const PointerHidden&) = delete;

 private:
  ProgramContext& ctx_;
};

}  // namespace

void PutBlock(ProgramContext& ctx, int top, int left, int bottom, int right, int bufferWidth,
              const ScreenImage& image, int startIndex) {
  PointerHidden hidden(ctx);
  for (int r = 0; r <= bottom - top; ++r)
    for (int c = 0; c <= right - left; ++c) {
      // With startIndex 40 and bufferWidth 80, r = 2 and c = 5 give 205.
      const int index = startIndex + r * bufferWidth + c;
      if (index < 0 || index >= ImageCells) continue;
      ctx.platform.console.WriteCell(top + r, left + c, image[index]);
    }
}

void GetBlock(ProgramContext& ctx, int top, int left, int bottom, int right, ScreenImage& image,
              int startIndex) {
  PointerHidden hidden(ctx);
  // Advances for skipped cells too, so the packing holds: 2 rows of 3 cells span 6 indexes.
  int index = startIndex;
  for (int r = top; r <= bottom; ++r)
    for (int c = left; c <= right; ++c, ++index)
      if (index >= 0 && index < ImageCells) image[index] = ctx.platform.console.ReadCell(r, c);
}

}  // namespace almanor
