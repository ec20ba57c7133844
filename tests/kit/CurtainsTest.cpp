/*
 * Checks the two curtain effects by their final picture, their running time and what the screen
 * holds part way. The clock's onWait hook runs at the waits, which lets a test look at the screen
 * between steps. The first curtain of a run also calibrates the delay, so tests that count waits
 * mark that as done beforehand.
 */
#include "kit/Curtains.h"

#include <gtest/gtest.h>

#include "tests/support/ProgramRun.h"
#include "tests/support/ScreenChecks.h"

namespace almanor {
namespace {

using testing::FillScreen;
using testing::NumberedImage;
using testing::ProgramRun;

TEST(Curtains, CloseEndsOnTheBlankImageAfter780UnitsAndOneCalibration) {
  ProgramRun run;
  FillScreen(run.platform, NumberedImage());
  // Starting half way through a tick, the calibration must end at exactly two ticks, after the
  // rest of this tick and one whole one.
  run.platform.clock.Advance(TickNanoseconds / 2);
  CurtainClose(run.ctx, run.ctx.screenCache.blankImage, 0);
  for (CellWord cell : run.platform.Moment()) EXPECT_EQ(cell, 0);
  EXPECT_TRUE(run.ctx.delayCalibrated);
  // A unit is 1/44 of a tick, and the 39 steps take 780 of them, 20 on average. Multiplying before
  // dividing rounds the total once only.
  EXPECT_EQ(run.platform.clock.Elapsed(), 2 * TickNanoseconds + 780 * TickNanoseconds / 44);

  const auto before = run.platform.clock.Elapsed();
  CurtainClose(run.ctx, run.ctx.screenCache.blankImage, 0);  // calibrated once per run
  EXPECT_EQ(run.platform.clock.Elapsed() - before, 780 * TickNanoseconds / 44);
}

TEST(Curtains, CloseSlidesTheInnerColumnsInFirst) {
  ProgramRun run;
  FillScreen(run.platform, ScreenImage{});
  const ScreenImage image = NumberedImage();
  int step = 0;
  // Without this the calibration's own waiting would come before the first step.
  run.ctx.delayCalibrated = true;
  run.platform.clock.onWait = [&] {
    if (++step != 1) return;
    // After step 1: column 40 of the image at screen column 1, column 41 at column 80.
    EXPECT_EQ(run.platform.screen.ReadCell(5, 1), image[4 * 80 + 39]);
    EXPECT_EQ(run.platform.screen.ReadCell(5, 80), image[4 * 80 + 40]);
    EXPECT_EQ(run.platform.screen.ReadCell(5, 2), 0);
  };
  CurtainClose(run.ctx, image, 0);
  EXPECT_EQ(step, 39);
  EXPECT_EQ(run.platform.Moment(), image);
}

TEST(Curtains, OpenRevealsTheTargetFromTheMiddleAfter819Units) {
  ProgramRun run;
  run.ctx.delayCalibrated = true;
  const ScreenImage target = NumberedImage();
  const ScreenImage& blank = run.ctx.screenCache.blankImage;
  int waits = 0;
  // The screen is read at each wait, so wait k shows what step k-1 drew.
  run.platform.clock.onWait = [&] {
    if (++waits != 2) return;
    // Opening waits before it draws, so the second wait is the first to show anything: columns 40
    // and 41, with their neighbours still blank.
    EXPECT_EQ(run.platform.screen.ReadCell(3, 40), target[2 * 80 + 39]);
    EXPECT_EQ(run.platform.screen.ReadCell(3, 41), target[2 * 80 + 40]);
    EXPECT_EQ(run.platform.screen.ReadCell(3, 39), 0);
    EXPECT_EQ(run.platform.screen.ReadCell(3, 42), 0);
  };
  CurtainOpen(run.ctx, blank, 0, target, 0);
  EXPECT_EQ(waits, 39);
  EXPECT_EQ(run.platform.Moment(), target);
  EXPECT_EQ(run.platform.clock.Elapsed(), 819 * TickNanoseconds / 44);
}

}  // namespace
}  // namespace almanor
