#include "kit/Curtains.h"

#include "kit/BlockCopy.h"
#include "kit/Timing.h"

namespace almanor {

namespace {

void CalibrateOnce(ProgramContext& ctx) {
  if (ctx.delayCalibrated) return;
  CalibrateDelay(ctx.platform.clock);
  ctx.delayCalibrated = true;
}

void PutWholeImage(ProgramContext& ctx, const ScreenImage& image, int startIndex) {
  PutBlock(ctx, 1, 1, ScreenRows, ScreenColumns, ScreenColumns, image, startIndex);
}

}  // namespace

// The halves of the image slide in from both edges, inner columns leading.
void CurtainClose(ProgramContext& ctx, const ScreenImage& image, int startIndex) {
  CalibrateOnce(ctx);
  DelaySchedule delays(ctx.platform.clock);
  for (int i = 1; i <= 39; ++i) {
    PutBlock(ctx, 1, 1, ScreenRows, i, ScreenColumns, image, startIndex + 40 - i);
    PutBlock(ctx, 1, 81 - i, ScreenRows, ScreenColumns, ScreenColumns, image, startIndex + 40);
    delays.Delay(i);
  }
  PutWholeImage(ctx, image, startIndex);
}

// The curtain's halves slide apart while the target shows through in place from the middle.
void CurtainOpen(ProgramContext& ctx, const ScreenImage& curtain, int curtainIndex,
                 const ScreenImage& target, int targetIndex) {
  CalibrateOnce(ctx);
  DelaySchedule delays(ctx.platform.clock);
  for (int j = 40; j >= 2; --j) {
    delays.Delay(j);
    PutBlock(ctx, 1, 1, ScreenRows, j - 1, ScreenColumns, curtain, curtainIndex + 41 - j);
    PutBlock(ctx, 1, 82 - j, ScreenRows, ScreenColumns, ScreenColumns, curtain, curtainIndex + 40);
    PutBlock(ctx, 1, j, ScreenRows, 81 - j, ScreenColumns, target, targetIndex + j - 1);
  }
  PutWholeImage(ctx, target, targetIndex);
}

}  // namespace almanor
