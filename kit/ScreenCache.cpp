/*
 * Copies rectangles of cells between the screen and an image, and builds two curtain transitions
 * from those copies. An image is a flat run of cells, addressed by a start index counted from 0,
 * while screen rows and columns count from 1. Both transitions calibrate the delay if needed, draw
 * their steps with PutBlock, and end with a whole-image copy that fills the columns the steps
 * leave out.
 */
#include "kit/ScreenCache.h"

#include "kit/Timing.h"

namespace almanor {

namespace {

constexpr int ImageCells = ScreenRows * ScreenColumns;

// Block copies hide the mouse pointer while they write, when a mouse driver is there.
class PointerHidden {
 public:
  explicit PointerHidden(ProgramContext& ctx) : ctx_(ctx) {
    if (ctx_.displayProfile.mousePresent) ctx_.platform.mouse.HidePointer();
  }
  // Showing the pointer in the destructor pairs it with the hiding on every way out of a copy.
  // Copies of the guard are forbidden because each would show the pointer again.
  ~PointerHidden() {
    if (ctx_.displayProfile.mousePresent) ctx_.platform.mouse.ShowPointer();
  }
  PointerHidden(const PointerHidden&) = delete;
  PointerHidden& operator=(const PointerHidden&) = delete;

 private:
  ProgramContext& ctx_;
};

void CalibrateOnce(ProgramContext& ctx) {
  // Zero counts as not yet calibrated; a non-zero result kept in ctx spares later transitions the
  // step.
  if (ctx.delayCalibration == 0) ctx.delayCalibration = CalibrateDelay(ctx);
}

void PutWholeImage(ProgramContext& ctx, const ScreenImage& image, int startIndex) {
  PutBlock(ctx, 1, 1, ScreenRows, ScreenColumns, ScreenColumns, image, startIndex);
}

}  // namespace

void PutBlock(ProgramContext& ctx, int top, int left, int bottom, int right, int bufferWidth,
              const ScreenImage& image, int startIndex) {
  PointerHidden hidden(ctx);
  for (int r = 0; r <= bottom - top; ++r)
    for (int c = 0; c <= right - left; ++c) {
      // bufferWidth is the image's row length, not the block's, so a narrow strip can be cut from
      // a full-width image.
      const int index = startIndex + r * bufferWidth + c;
      // Positions outside the image are skipped, and their screen cells stay as they are.
      if (index < 0 || index >= ImageCells) continue;
      ctx.platform.console.WriteCell(top + r, left + c, image[index]);
    }
}

void GetBlock(ProgramContext& ctx, int top, int left, int bottom, int right, ScreenImage& image,
              int startIndex) {
  PointerHidden hidden(ctx);
  // The index runs on without gaps, so rows are stored as wide as the block; PutBlock needs that
  // width as bufferWidth to restore them.
  int index = startIndex;
  for (int r = top; r <= bottom; ++r)
    for (int c = left; c <= right; ++c, ++index)
      if (index >= 0 && index < ImageCells) image[index] = ctx.platform.console.ReadCell(r, c);
}

// The halves of the image slide in from both edges, inner columns leading.
void CurtainClose(ProgramContext& ctx, const ScreenImage& image, int startIndex) {
  CalibrateOnce(ctx);
  for (int i = 1; i <= 39; ++i) {
    // At i = 1, screen column 1 shows image column 40 and column 80 shows image column 41. At i =
    // 39, columns 40 and 41 are still uncovered.
    PutBlock(ctx, 1, 1, ScreenRows, i, ScreenColumns, image, startIndex + 40 - i);
    PutBlock(ctx, 1, 81 - i, ScreenRows, ScreenColumns, ScreenColumns, image, startIndex + 40);
    Delay(ctx, i);
  }
  PutWholeImage(ctx, image, startIndex);
}

// The curtain's halves slide apart while the target shows through in place from the middle.
void CurtainOpen(ProgramContext& ctx, const ScreenImage& curtain, int curtainIndex,
                 const ScreenImage& target, int targetIndex) {
  CalibrateOnce(ctx);
  for (int j = 40; j >= 2; --j) {
    Delay(ctx, j);
    PutBlock(ctx, 1, 1, ScreenRows, j - 1, ScreenColumns, curtain, curtainIndex + 41 - j);
    PutBlock(ctx, 1, 82 - j, ScreenRows, ScreenColumns, ScreenColumns, curtain, curtainIndex + 40);
    // The target is read at its own columns, so it stands still: j = 40 shows columns 40 and 41, j
    // = 2 shows 2 to 79.
    PutBlock(ctx, 1, j, ScreenRows, 81 - j, ScreenColumns, target, targetIndex + j - 1);
  }
  PutWholeImage(ctx, target, targetIndex);
}

}  // namespace almanor
