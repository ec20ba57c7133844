/*
 * Checks copying rectangles between the screen and a cell buffer. A numbered image makes each
 * copied cell traceable to its place, and the probes count how often the mouse pointer is hidden
 * and shown.
 */
#include "kit/BlockCopy.h"

#include <gtest/gtest.h>

#include "tests/support/ProgramRun.h"
#include "tests/support/ScreenChecks.h"

namespace almanor {
namespace {

using testing::FillScreen;
using testing::NumberedImage;
using testing::ProgramRun;

TEST(Blocks, GetBlockPacksRowsAndPutBlockUsesTheBufferWidth) {
  ProgramRun run;
  const ScreenImage image = NumberedImage();
  FillScreen(run.platform, image);
  ScreenImage copy{};
  // Rows 2 to 3 and columns 3 to 5 go in from index 10 without gaps, so copy[13] is row 3, column
  // 3, which is image[162].
  GetBlock(run.ctx, 2, 3, 3, 5, copy, 10);
  for (int r = 0; r < 2; ++r)
    for (int c = 0; c < 3; ++c) EXPECT_EQ(copy[10 + r * 3 + c], image[(1 + r) * 80 + 2 + c]);

  ScreenImage blank{};
  PutBlock(run.ctx, 1, 1, 25, 80, 80, blank, 0);
  // Rows are 80 cells apart in the buffer, so the second starts at 5 + 80 and its column 21 is
  // image[86].
  PutBlock(run.ctx, 10, 20, 11, 21, 80, image, 5);
  EXPECT_EQ(run.platform.screen.ReadCell(10, 20), image[5]);
  EXPECT_EQ(run.platform.screen.ReadCell(11, 21), image[86]);
  EXPECT_EQ(run.platform.screen.ReadCell(12, 20), 0);
}

TEST(Blocks, CopiesHideTheMousePointerOnlyWhenAMouseIsThere) {
  ProgramRun run;
  ScreenImage image{};
  GetBlock(run.ctx, 1, 1, 25, 80, image, 0);
  EXPECT_EQ(run.platform.probes.pointerHides, 0);
  run.ctx.displayProfile.mousePresent = true;
  PutBlock(run.ctx, 1, 1, 25, 80, 80, image, 0);
  EXPECT_EQ(run.platform.probes.pointerHides, 1);
  EXPECT_EQ(run.platform.probes.pointerShows, 1);
}

}  // namespace
}  // namespace almanor
