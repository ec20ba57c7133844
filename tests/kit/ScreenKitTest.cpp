/*
 * Checks the drawing helpers for centred text, the header frame, cleared areas, boxes and direct
 * writes. Each test draws on a fresh simulated screen and reads back characters, attributes and
 * the cursor. Rows and columns count from 1, and where the cursor ends is checked as closely as
 * what is drawn, since later printing starts from there.
 */
#include "kit/ScreenKit.h"

#include <gtest/gtest.h>

#include <string>

#include "tests/support/ProgramRun.h"

namespace almanor {
namespace {

using testing::ProgramRun;

TEST(CentredLine, ColumnRoundsHalvesToTheEvenColumn) {
  // The column is 40 less half the length. Length 3 gives 38.5 and goes down to 38, while length 5
  // gives 37.5 and goes up to 38, so odd lengths show the rounding to even.
  const struct {
    int length;
    int column;
  } cases[] = {{0, 40}, {1, 40}, {2, 39}, {3, 38}, {5, 38}, {13, 34}, {15, 32},
               {17, 32}, {49, 16}, {66, 7}, {77, 2}, {78, 1}};
  for (auto [length, column] : cases)
    EXPECT_EQ(CentredColumn(std::string(length, 'x')), column) << "length " << length;
}

TEST(CentredLine, RowZeroOnlyWorksOutTheColumn) {
  ProgramRun run;
  const auto before = run.platform.Moment();
  // A row of zero or less prints nothing, but the column is still returned.
  EXPECT_EQ(CentredLine(run.platform.screen, 0, ""), 40);
  EXPECT_EQ(CentredLine(run.platform.screen, -3, "abc"), 38);
  EXPECT_EQ(run.platform.Moment(), before);
}

TEST(CentredLine, PrintsAtTheColumnAndEndsTheLine) {
  ProgramRun run;
  EXPECT_EQ(CentredLine(run.platform.screen, 7, "Hello"), 38);
  EXPECT_EQ(run.platform.Text(7, 38, 5), "Hello");
  EXPECT_EQ(run.platform.screen.Cursor(), (CursorPosition{8, 1}));
}

TEST(ScreenFrame, DrawsTheYellowBoxAndWhiteHeaderLines) {
  ProgramRun run;
  // This title and the line \"by Maker - Notice\" are both 17 characters long, so both start at
  // column 32.
  run.ctx.texts.programTitle = "Almanor -- v 1.03";
  run.ctx.texts.makerName = "Maker";
  run.ctx.texts.noticeLine = "Notice";
  ScreenFrame(run.ctx);
  auto& p = run.platform;
  // The numbers are the line-drawing characters of code page 437. The box ends at column 79 and
  // leaves column 80 blank.
  EXPECT_EQ(p.Character(1, 1), 218);
  EXPECT_EQ(p.Character(1, 79), 191);
  EXPECT_EQ(p.Character(4, 1), 192);
  EXPECT_EQ(p.Character(4, 79), 217);
  EXPECT_EQ(p.Character(2, 1), 179);
  EXPECT_EQ(p.Character(3, 79), 179);
  for (int c = 2; c <= 78; ++c) {
    EXPECT_EQ(p.Character(4, c), 196);
    EXPECT_EQ(p.Attribute(4, c), 14);
  }
  EXPECT_EQ(p.Character(1, 80), ' ');
  EXPECT_EQ(p.Text(2, 32, 17), "Almanor -- v 1.03");
  EXPECT_EQ(p.Attribute(2, 32), 15);
  EXPECT_EQ(p.Text(3, 32, 17), "by Maker - Notice");
  EXPECT_EQ(p.Attribute(3, 32), 15);
  // Ending the second header line moves the cursor down to the row of the bottom border.
  EXPECT_EQ(p.screen.Cursor(), (CursorPosition{4, 1}));
  EXPECT_EQ(p.screen.CurrentAttribute(), 15);
}

TEST(ClearRow, BlanksTheStatusRowWithoutScrolling) {
  ProgramRun run;
  auto& s = run.platform.screen;
  s.PlaceCursor(1, 1);
  s.Print("top", false);
  s.SelectColours(14, 1);
  s.PlaceCursor(25, 1);
  // Fills the last row to its final column in other colours, so that clearing must restore
  // attribute 7 and a scroll would move \"top\" off row 1.
  s.Print(std::string(80, 'z'), false);
  ClearRow(run.platform.screen, 25);
  EXPECT_EQ(run.platform.RowText(25), std::string(80, ' '));
  EXPECT_EQ(run.platform.Attribute(25, 80), 7);
  EXPECT_EQ(run.platform.Text(1, 1, 3), "top");
  EXPECT_EQ(s.Cursor(), (CursorPosition{25, 1}));
}

TEST(ClearBody, BlanksRowsFiveToTwentyFourOnly) {
  ProgramRun run;
  auto& s = run.platform.screen;
  // Each row gets its own letter, and row 25 is filled too, to show that clearing stops before it.
  for (int r = 1; r <= 25; ++r) {
    s.PlaceCursor(r, 1);
    s.Print(std::string(80, 'a' + r % 26), false);
  }
  ClearBody(run.platform.screen);
  for (int r = 1; r <= 25; ++r) {
    const bool body = r >= 5 && r <= 24;
    EXPECT_EQ(run.platform.Character(r, 40) == ' ', body) << "row " << r;
  }
  EXPECT_EQ(s.Cursor(), (CursorPosition{5, 1}));
}

TEST(DrawBox, StylesAndKeptAttributes) {
  ProgramRun run;
  auto& p = run.platform;
  // Style 2 is double lines all round, and style 3 doubles only the horizontal ones. The corners
  // given are part of the frame.
  DrawBox(run.platform.screen, 5, 10, 8, 20, 2, 0x1E);
  EXPECT_EQ(p.Character(5, 10), 201);
  EXPECT_EQ(p.Character(5, 15), 205);
  EXPECT_EQ(p.Character(6, 20), 186);
  EXPECT_EQ(p.Character(8, 20), 188);
  EXPECT_EQ(p.Attribute(8, 20), 0x1E);
  EXPECT_EQ(p.Character(6, 15), ' ');  // the inside is not touched

  DrawBox(run.platform.screen, 5, 10, 8, 20, 3, 255);  // characters change, colours stay
  EXPECT_EQ(p.Character(5, 10), 213);
  EXPECT_EQ(p.Character(6, 10), 179);
  EXPECT_EQ(p.Attribute(5, 10), 0x1E);

  // A style that is not a line style is itself the character to draw with, here on all sides and
  // corners.
  DrawBox(run.platform.screen, 10, 1, 12, 3, '#', 7);
  EXPECT_EQ(p.Character(10, 1), '#');
  EXPECT_EQ(p.Character(11, 3), '#');
  EXPECT_EQ(p.Character(12, 2), '#');
}

TEST(DirectWrite, RunsOnIntoTheNextRowsAndStopsAtTheLastCell) {
  ProgramRun run;
  auto& p = run.platform;
  p.screen.PlaceCursor(3, 79);
  // Two cells are left on row 3, so c and d go on at the start of row 4. The cursor gives the
  // starting place but does not move.
  DirectWrite(run.platform.screen, "abcd", 0x4F);
  EXPECT_EQ(p.Text(3, 79, 2), "ab");
  EXPECT_EQ(p.Text(4, 1, 2), "cd");
  EXPECT_EQ(p.Attribute(4, 2), 0x4F);
  EXPECT_EQ(p.screen.Cursor(), (CursorPosition{3, 79}));

  // Attribute 255 means keep the colour already in each cell.
  DirectWrite(run.platform.screen, "XY", 255);
  EXPECT_EQ(p.Attribute(3, 79), 0x4F);

  p.screen.PlaceCursor(25, 78);
  // Only three cells remain on the screen, so 456 is dropped and does not wrap round to row 1.
  DirectWrite(run.platform.screen, "123456", 7);
  EXPECT_EQ(p.Text(25, 78, 3), "123");
  EXPECT_EQ(p.Text(1, 1, 3), "   ");
}

TEST(DirectWrite, WaitsForRetraceBeforeEachCellOnlyOnTheColourGraphicsAdapter) {
  ProgramRun run;
  auto& s = run.platform.screen;
  s.PlaceCursor(5, 1);
  DirectWrite(run.platform.screen, "abc", 7);
  EXPECT_EQ(s.RetraceWaits(), 0);
  // From here each cell written costs one wait: three for the text and eight for the box, whose
  // centre is not drawn.
  s.SetRetraceWait(true);
  DirectWrite(run.platform.screen, "abc", 7);
  DrawBox(run.platform.screen, 10, 10, 12, 12, 1, 7);  // eight cells of frame
  EXPECT_EQ(s.RetraceWaits(), 3 + 8);
}

}  // namespace
}  // namespace almanor
