/*
 * Draws text on the simulated graphics screen and compares it pixel by pixel with the code page
 * 437 font, and also through the display's own record of which characters it holds. Positions are
 * 1-based rows and columns of cells 8 pixels wide and 16 high. The base fixture checks for
 * accesses outside screen memory when a test ends, so drawing off the screen is caught even where
 * no pixel changes.
 */
#include <gtest/gtest.h>

#include "pictures/GraphicsText.h"
#include "platform/model/Font8x16.h"
#include "tests/pictures/PictureTestBench.h"

namespace almanor {
namespace {

class GraphicsTextTest : public testing::PictureTestBench {
 protected:
  // Whether the cell at the 1-based row and column shows the character in the colours.
  ::testing::AssertionResult CellShows(int row, int column, std::uint8_t character, int foreground,
                                       int background) const {
    for (int line = 0; line < 16; ++line)
      for (int bit = 0; bit < 8; ++bit) {
        // A glyph is 16 bytes, one per line, with the leftmost pixel in the highest bit; 'A' is 65
        // and so starts at byte 1040.
        const bool set = (CodePage437Font[character * 16 + line] >> (7 - bit)) & 1;
        const int x = (column - 1) * 8 + bit, y = (row - 1) * 16 + line;
        const int value = graphics.PixelValue(x, y);
        if (value != (set ? foreground : background))
          return ::testing::AssertionFailure() << "pixel " << x << "," << y << " is " << value;
      }
    return ::testing::AssertionSuccess();
  }
};

TEST_F(GraphicsTextTest, CellsAreOpaqueInTheLowNibblesColours) {
  FillScreen(0xFF);
  // 17 is 0x11: the low nibble gives foreground 1, and the upper nibble is ignored, so the
  // background is 0.
  DrawGraphicsText(ctx, 3, 10, "Ag", 17);
  EXPECT_TRUE(CellShows(3, 10, 'A', 1, 0));
  EXPECT_TRUE(CellShows(3, 11, 'g', 1, 0));
  EXPECT_EQ(graphics.PixelValue(8 * 11, 16 * 2), 15);  // the cell after the text
  // The low byte E3 gives foreground 3 and the high byte F5 background 5; the upper nibble of both
  // is dropped.
  DrawGraphicsText(ctx, 1, 1, "\xDB\x01", 0xF5E3);
  EXPECT_TRUE(CellShows(1, 1, 0xDB, 3, 5));
  EXPECT_TRUE(CellShows(1, 2, 0x01, 3, 5));
}

TEST_F(GraphicsTextTest, TheDisplayKnowsEachCharacterDrawnUntilItsCellIsOverwritten) {
  DrawGraphicsText(ctx, 30, 79, "Ag!", 0x0501);
  EXPECT_EQ(graphics.TextAt(30, 79), (GraphicsTextCell{'A', 1, 5}));
  EXPECT_EQ(graphics.TextAt(30, 80), (GraphicsTextCell{'g', 1, 5}));
  EXPECT_EQ(graphics.TextAt(29, 80), std::nullopt);
  EXPECT_EQ(graphics.TextAt(31, 1), std::nullopt) << "the character beyond the screen";
  // A pixel write anywhere in the cell, as a picture drawn over it, makes it pixels again.
  graphics.WriteByte((29 * 16 + 15) * PlaneBytesPerLine + 78, 0);
  // The byte written belongs to the bottom line of column 79 only, so that cell loses its
  // character while its neighbour in column 80 keeps its own.
  EXPECT_EQ(graphics.TextAt(30, 79), std::nullopt);
  EXPECT_EQ(graphics.TextAt(30, 80), (GraphicsTextCell{'g', 1, 5}));
  graphics.SetVideoMode(video_mode::Graphics640x480, false);
  EXPECT_EQ(graphics.TextAt(30, 80), std::nullopt) << "a cleared screen holds no text";
}

TEST_F(GraphicsTextTest, TextWrapsAtColumnEighty) {
  DrawGraphicsText(ctx, 2, 62, "ABCDEFGHIJKLMNOPQRST", 0x0107);
  // Columns 62 to 80 hold 19 characters, A to S; the twentieth, T, goes to column 1 of the next
  // row.
  for (int i = 0; i < 19; ++i) EXPECT_TRUE(CellShows(2, 62 + i, static_cast<std::uint8_t>('A' + i), 7, 1)) << i;
  EXPECT_TRUE(CellShows(3, 1, 'T', 7, 1));
  EXPECT_TRUE(CellShows(3, 2, 0, 0, 0));
}

TEST_F(GraphicsTextTest, NothingIsWrittenBeyondTheScreen) {
  DrawGraphicsText(ctx, 30, 79, "xyz", 0x000F);
  EXPECT_TRUE(CellShows(30, 79, 'x', 15, 0));
  EXPECT_TRUE(CellShows(30, 80, 'y', 15, 0));
  DrawGraphicsText(ctx, 31, 1, "below", 0x000F);
  DrawGraphicsText(ctx, 0, 1, "above", 0x000F);
  DrawGraphicsText(ctx, -5, -5, "far above", 0x000F);
  // Text that starts above the screen must be dropped, not moved to the first row, so the top left
  // cell has to stay blank.
  EXPECT_TRUE(CellShows(1, 1, 0, 0, 0));
  // outsideAccesses is checked when the test ends.
}

TEST_F(GraphicsTextTest, RestoresTheDefaultWriteStateAndAllPlanes) {
  // Only plane 0 is enabled beforehand, so the 0x0F expected below shows that drawing enables all
  // four planes and does not put back the caller's choice.
  graphics.SetPlaneEnable(0x01);
  DrawGraphicsText(ctx, 1, 1, "A", 0x000F);
  EXPECT_EQ(graphics.WriteMode(), 0);
  EXPECT_EQ(graphics.BitMask(), 0xFF);
  EXPECT_EQ(graphics.PlaneEnable(), 0x0F);
  EXPECT_EQ(graphics.Function(), LogicalFunction::Replace);
  EXPECT_EQ(graphics.EnableSetReset(), 0);
  // An empty text changes nothing at all.
  graphics.SetPlaneEnable(0x01);
  const long writes = graphics.writes;
  DrawGraphicsText(ctx, 1, 1, "", 0x000F);
  // An unchanged write count and the plane setting still at 0x01 show that empty text returns
  // before any register is set.
  EXPECT_EQ(graphics.writes, writes);
  EXPECT_EQ(graphics.PlaneEnable(), 0x01);
}

}  // namespace
}  // namespace almanor
