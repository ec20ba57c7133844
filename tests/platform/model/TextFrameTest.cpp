// The 720x400 text frame, pixel for pixel against the font table and the VGA's colours.

#include <gtest/gtest.h>

#include "platform/model/Font8x16.h"
#include "platform/model/VgaFrame.h"
#include "tests/platform/model/VgaTextColours.h"

namespace almanor {
namespace {

// The first member is the characters' phase, the second the cursor's.
constexpr BlinkPhase AllOn{true, true};
constexpr BlinkPhase CharactersOff{false, true};
constexpr BlinkPhase CursorOff{true, false};
const auto& Vga = testing::VgaTextColours;

// A pixel of a cell (row and column from 1; x 0..8, line 0..15).
std::uint32_t CellPixel(const Frame& frame, int row, int column, int x, int line) {
  // Rows of pixels are 720 long and cells are 9 by 16, so the top left pixel of cell 2,3 is 16 *
  // 720 + 18 = 11538.
  return frame.pixels[((row - 1) * 16 + line) * 720 + (column - 1) * 9 + x];
}

// The table holds 16 bytes a character, one for each line, with bit 7 leftmost. x must be 0 to 7:
// the ninth column is not in the table, and x 8 would shift by a negative count.
bool FontBit(std::uint8_t character, int x, int line) {
  return (CodePage437Font[character * 16 + line] >> (7 - x)) & 1;
}

// A visible cursor would paint over the glyph in its cell and spoil the comparison with the font
// table.
TextScreenModel ScreenWithoutCursor() {
  TextScreenModel screen;
  screen.SetCursorVisible(false);
  return screen;
}

TEST(TextFrame, IsEightyByTwentyFiveCellsOfNineBySixteen) {
  const Frame frame = RenderTextFrame(TextScreenModel(), AllOn);
  EXPECT_EQ(frame.width, 720);
  EXPECT_EQ(frame.height, 400);
  EXPECT_EQ(frame.pixels.size(), 720u * 400u);
}

TEST(TextFrame, EveryGlyphCellShowsTheFontTable) {
  // All 256 characters across the screen, each in its own colours, corners included.
  TextScreenModel screen = ScreenWithoutCursor();
  // The places repeat only after 400 characters, the least common multiple of 25 and 80, so none
  // of the 256 overwrites another. 'A' (65) goes to row 6, column 16.
  auto placeOf = [](int c) { return std::pair{1 + c * 7 % 25, 1 + c * 31 % 80}; };
  // The background stays within 0 to 7, which leaves the blink bit clear: 'A' gets 0x51, blue on
  // magenta.
  auto attributeOf = [](int c) { return static_cast<std::uint8_t>((c % 16) | ((c / 16 + 1) % 8) << 4); };
  for (int c = 0; c < 256; ++c) {
    auto [row, column] = placeOf(c);
    screen.WriteCell(row, column, MakeCell(static_cast<std::uint8_t>(c), attributeOf(c)));
  }
  const Frame frame = RenderTextFrame(screen, AllOn);
  for (int c = 0; c < 256; ++c) {
    auto [row, column] = placeOf(c);
    const std::uint32_t foreground = Vga[attributeOf(c) & 0x0F], background = Vga[attributeOf(c) >> 4];
    for (int line = 0; line < 16; ++line)
      for (int x = 0; x < 8; ++x)
        ASSERT_EQ(CellPixel(frame, row, column, x, line),
                  FontBit(static_cast<std::uint8_t>(c), x, line) ? foreground : background)
            << "character " << c << " x " << x << " line " << line;
  }
}

TEST(TextFrame, NinthColumnRepeatsTheEighthOnlyForLineCharacters) {
  struct Case {
    std::uint8_t character;
    bool joins;
  };
  // 0xC0 and 0xDF are tested as joining characters at both ends of their range; 0xB3 is a line
  // character too, but lies outside it and must not join.
  const Case cases[] = {{0xC4, true},  {0xDA, true},  {0xC0, true}, {0xDF, true},
                        {0xB3, false}, {0xB2, false}, {'m', false}, {0xDB, true}};
  for (const Case& c : cases) {
    TextScreenModel screen = ScreenWithoutCursor();
    screen.WriteCell(5, 10, MakeCell(c.character, 0x1E));
    const Frame frame = RenderTextFrame(screen, AllOn);
    int eighthColumnPixels = 0;
    for (int line = 0; line < 16; ++line) {
      const bool eighth = FontBit(c.character, 7, line);
      eighthColumnPixels += eighth;
      EXPECT_EQ(CellPixel(frame, 5, 10, 8, line), c.joins && eighth ? 0xFFFF55u : 0x0000AAu)
          << "character " << int(c.character) << " line " << line;
    }
    // Without a lit pixel in the eighth column, a character could not show whether the ninth
    // repeats it. 0xB3 is exempt from this demand.
    if (c.character != 0xB3) {
      EXPECT_GT(eighthColumnPixels, 0) << "character " << int(c.character);
    }
  }
}

TEST(TextFrame, AttributesShowTheSixteenColoursAndEightBackgrounds) {
  for (int colour = 0; colour < 16; ++colour) {
    TextScreenModel screen = ScreenWithoutCursor();
    // 0xDB fills its cell and joins into the ninth column, so both pixels sampled below must show
    // the foreground.
    screen.WriteCell(1, 1, MakeCell(0xDB, static_cast<std::uint8_t>(colour)));
    // Bit 7 of the attribute blinks; it never makes the background bright.
    screen.WriteCell(1, 2, MakeCell(' ', static_cast<std::uint8_t>(colour << 4)));
    const Frame frame = RenderTextFrame(screen, AllOn);
    EXPECT_EQ(CellPixel(frame, 1, 1, 3, 8), Vga[colour]) << "foreground " << colour;
    EXPECT_EQ(CellPixel(frame, 1, 1, 8, 8), Vga[colour]) << "foreground " << colour << " ninth column";
    // The background is the colour's low three bits: colour 9 gives attribute 0x90, which is blue
    // with the blink bit set.
    EXPECT_EQ(CellPixel(frame, 1, 2, 3, 8), Vga[colour % 8]) << "background " << colour;
  }
}

TEST(TextFrame, AttributeBitSevenBlinksTheForegroundOnly) {
  TextScreenModel screen = ScreenWithoutCursor();
  screen.WriteCell(3, 3, MakeCell('A', 0x9E));   // blinking yellow on blue
  screen.WriteCell(3, 4, MakeCell('A', 0x1E));   // the same, steady
  screen.WriteCell(3, 5, MakeCell(0xC4, 0xC2));  // blinking green on red, a line character
  const Frame on = RenderTextFrame(screen, AllOn);
  const Frame off = RenderTextFrame(screen, CharactersOff);
  for (int line = 0; line < 16; ++line)
    for (int x = 0; x < 9; ++x) {
      // The test of x comes first, so that FontBit is not asked for column 8; there 'A' shows its
      // background.
      const bool a = x < 8 && FontBit('A', x, line);
      // 0xC4 joins, so its ninth column is expected to equal its eighth.
      const bool bar = FontBit(0xC4, std::min(x, 7), line);
      EXPECT_EQ(CellPixel(on, 3, 3, x, line), a ? 0xFFFF55u : 0x0000AAu);
      EXPECT_EQ(CellPixel(off, 3, 3, x, line), 0x0000AAu);
      EXPECT_EQ(CellPixel(off, 3, 4, x, line), a ? 0xFFFF55u : 0x0000AAu);
      EXPECT_EQ(CellPixel(on, 3, 5, x, line), bar ? 0x00AA00u : 0xAA0000u);
      EXPECT_EQ(CellPixel(off, 3, 5, x, line), 0xAA0000u);
    }
}

TEST(TextFrame, CursorCoversItsScanLinesInTheCellsForeground) {
  struct Case {
    const char* what;
    CursorShape shape;
    bool visible;
    BlinkPhase blink;
    int firstLine;  // 16: no cursor drawn
  };
  const Case cases[] = {
      {"underline", CursorShape::Underline, true, AllOn, 14},
      {"block", CursorShape::Block, true, AllOn, 0},
      {"underline, off phase", CursorShape::Underline, true, CursorOff, 16},
      {"block, off phase", CursorShape::Block, true, CursorOff, 16},
      {"hidden", CursorShape::Block, false, AllOn, 16},
      {"block over a blinking character in its off phase", CursorShape::Block, true, CharactersOff, 0},
  };
  // The first cell, one in the middle and the last, whose pixels end exactly at the frame's right
  // and bottom edges.
  const std::pair<int, int> places[] = {{1, 1}, {12, 40}, {25, 80}};
  for (const Case& c : cases)
    for (auto [row, column] : places) {
      TextScreenModel screen;
      screen.WriteCell(row, column, MakeCell(0xC4, 0xCA));  // blinking bright green on red
      // The same screen drawn without a cursor, in the same blink phase, gives the pixels expected
      // outside the cursor.
      TextScreenModel withoutCursor = screen;
      withoutCursor.SetCursorVisible(false);
      const Frame plain = RenderTextFrame(withoutCursor, c.blink);
      screen.SetCursorShape(c.shape);
      screen.SetCursorVisible(c.visible);
      screen.PlaceCursor(row, column);
      const Frame frame = RenderTextFrame(screen, c.blink);
      const int top = (row - 1) * 16 + c.firstLine, left = (column - 1) * 9;
      for (int y = 0; y < 400; ++y)
        for (int x = 0; x < 720; ++x) {
          const bool cursor = y >= top && y < (row - 1) * 16 + 16 && x >= left && x < left + 9;
          // 0x55FF55 is the cell's own foreground, from the low four bits of 0xCA. It is expected
          // even while the blinking character itself is hidden.
          ASSERT_EQ(frame.pixels[y * 720 + x], cursor ? 0x55FF55u : plain.pixels[y * 720 + x])
              << c.what << " at cell " << row << "," << column << " pixel " << x << "," << y;
        }
    }
}

}  // namespace
}  // namespace almanor
