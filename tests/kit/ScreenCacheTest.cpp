/*
 * Checks block copies and the curtain effects together, on a simulated screen and clock. The tests
 * fill the screen through PutBlock itself, so a fault there would upset the curtain tests as well.
 * The calibration is held as a length of time, and setting it beforehand spares a test the
 * calibration's waiting.
 */
#include "kit/ScreenCache.h"

#include <gtest/gtest.h>

#include "tests/support/ProgramRun.h"

namespace almanor {
namespace {

using testing::ProgramRun;

// Letters repeat every 26 cells and attributes every 128, so the same pair returns only after 1664
// cells. A cell copied from a neighbouring row or column is therefore noticed.
ScreenImage NumberedImage() {
  ScreenImage image{};
  for (int i = 0; i < ScreenRows * ScreenColumns; ++i)
    image[i] = MakeCell(static_cast<std::uint8_t>('A' + i % 26), static_cast<std::uint8_t>(i % 128));
  return image;
}

// Writes the whole screen, rows 1 to 25 and columns 1 to 80, from the start of the image.
void FillScreen(ProgramRun& run, const ScreenImage& image) {
  PutBlock(run.ctx, 1, 1, 25, 80, 80, image, 0);
}

// The integer division drops any remainder before the tests multiply, so the expected times are
// whole multiples of this rounded unit.
constexpr std::int64_t Unit = TickNanoseconds / 44;

TEST(Blocks, GetBlockPacksRowsAndPutBlockUsesTheBufferWidth) {
  ProgramRun run;
  const ScreenImage image = NumberedImage();
  FillScreen(run, image);
  ScreenImage copy{};
  // Corners are given as top, left, bottom, right, counted from 1 and inclusive, so this takes two
  // rows of three cells.
  GetBlock(run.ctx, 2, 3, 3, 5, copy, 10);
  for (int r = 0; r < 2; ++r)
    for (int c = 0; c < 3; ++c) EXPECT_EQ(copy[10 + r * 3 + c], image[(1 + r) * 80 + 2 + c]);

  ScreenImage blank{};
  PutBlock(run.ctx, 1, 1, 25, 80, 80, blank, 0);
  // Only four cells are written, from image[5], image[6], image[85] and image[86], so row 12 stays
  // blank.
  PutBlock(run.ctx, 10, 20, 11, 21, 80, image, 5);
  EXPECT_EQ(run.platform.screen.ReadCell(10, 20), image[5]);
  EXPECT_EQ(run.platform.screen.ReadCell(11, 21), image[86]);
  EXPECT_EQ(run.platform.screen.ReadCell(12, 20), 0);
}

TEST(Blocks, CopiesHideTheMousePointerOnlyWhenAMouseIsThere) {
  ProgramRun run;
  ScreenImage image{};
  // Run before the mouse is declared present, so this copy must leave the pointer alone.
  GetBlock(run.ctx, 1, 1, 25, 80, image, 0);
  EXPECT_EQ(run.platform.probes.pointerHides, 0);
  run.ctx.displayProfile.mousePresent = true;
  PutBlock(run.ctx, 1, 1, 25, 80, 80, image, 0);
  EXPECT_EQ(run.platform.probes.pointerHides, 1);
  EXPECT_EQ(run.platform.probes.pointerShows, 1);
}

TEST(Curtains, CloseEndsOnTheBlankImageAfter780UnitsAndOneCalibration) {
  ProgramRun run;
  FillScreen(run, NumberedImage());
  // The calibration has to use up the remaining half tick and then one whole tick, which gives the
  // two ticks expected below.
  run.platform.clock.Advance(TickNanoseconds / 2);
  CurtainClose(run.ctx, run.ctx.screenCache.blankImage, 0);
  for (CellWord cell : run.platform.Moment()) EXPECT_EQ(cell, 0);
  EXPECT_EQ(run.ctx.delayCalibration, TickNanoseconds);
  EXPECT_EQ(run.platform.clock.Elapsed(), 2 * TickNanoseconds + 780 * Unit);

  const auto before = run.platform.clock.Elapsed();
  CurtainClose(run.ctx, run.ctx.screenCache.blankImage, 0);  // calibrated once per run
  EXPECT_EQ(run.platform.clock.Elapsed() - before, 780 * Unit);
}

TEST(Curtains, CloseSlidesTheInnerColumnsInFirst) {
  ProgramRun run;
  FillScreen(run, ScreenImage{});
  const ScreenImage image = NumberedImage();
  int step = 0;
  // With a calibration already there, the 39 waits counted are those of the steps alone.
  run.ctx.delayCalibration = TickNanoseconds;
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
  run.ctx.delayCalibration = TickNanoseconds;
  const ScreenImage target = NumberedImage();
  const ScreenImage& blank = run.ctx.screenCache.blankImage;
  int waits = 0;
  // The screen is read at each wait, so wait k shows what step k-1 drew.
  run.platform.clock.onWait = [&] {
    // The first wait comes before anything is drawn, so the middle columns are looked for at the
    // second.
    if (++waits != 2) return;
    EXPECT_EQ(run.platform.screen.ReadCell(3, 40), target[2 * 80 + 39]);
    EXPECT_EQ(run.platform.screen.ReadCell(3, 41), target[2 * 80 + 40]);
    EXPECT_EQ(run.platform.screen.ReadCell(3, 39), 0);
    EXPECT_EQ(run.platform.screen.ReadCell(3, 42), 0);
  };
  CurtainOpen(run.ctx, blank, 0, target, 0);
  EXPECT_EQ(waits, 39);
  EXPECT_EQ(run.platform.Moment(), target);
  // 819 units over 39 steps is 21 a step on average, one more than closing takes.
  EXPECT_EQ(run.platform.clock.Elapsed(), 819 * Unit);
}

}  // namespace
}  // namespace almanor
