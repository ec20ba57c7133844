// The VGA's frames pixel for pixel: 720x400 text against the font table and the VGA's
// colours, 640x480 pictures through the palette and colour registers.

#include <gtest/gtest.h>

#include <cstdlib>

#include "pictures/DrawPicture.h"
#include "pictures/OpenPicture.h"
#include "pictures/PictureMode.h"
#include "platform/model/Font8x16.h"
#include "platform/model/VgaFrame.h"
#include "tests/pictures/PictureTestBench.h"
#include "tests/support/RgbImage.h"

namespace almanor {
namespace {

// The characters' phase comes first and the cursor's second; true means shown.
constexpr BlinkPhase AllOn{true, true};
constexpr BlinkPhase CharactersOff{false, true};
constexpr BlinkPhase CursorOff{true, false};
// The VGA's text colours, attribute values 0 to 15.
constexpr std::uint32_t Vga[16] = {0x000000, 0x0000AA, 0x00AA00, 0x00AAAA, 0xAA0000, 0xAA00AA, 0xAA5500, 0xAAAAAA,
                                   0x555555, 0x5555FF, 0x55FF55, 0x55FFFF, 0xFF5555, 0xFF55FF, 0xFFFF55, 0xFFFFFF};

// A pixel of a cell (row and column from 1; x 0..8, line 0..15).
std::uint32_t CellPixel(const Frame& frame, int row, int column, int x, int line) {
  return frame.pixels[((row - 1) * 16 + line) * 720 + (column - 1) * 9 + x];
}

// Reads one dot of a glyph, whose 16 bytes run from the top line down with the leftmost dot in bit
// 7. Callers must keep x within 0 to 7, as the table has no ninth column.
bool FontBit(std::uint8_t character, int x, int line) {
  return (CodePage437Font[character * 16 + line] >> (7 - x)) & 1;
}

// The glyph tests start from this screen, because a cursor would cover some of the lines they
// compare.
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
  // 7 shares no factor with 25, nor 31 with 80, so two characters can share a cell only if they
  // are 400 apart. With 256 characters each keeps its own cell.
  auto placeOf = [](int c) { return std::pair{1 + c * 7 % 25, 1 + c * 31 % 80}; };
  // The low four bits choose the foreground and the next three the background; the blink bit stays
  // 0. Character 200 gets 8 | 5 << 4, which is 0x58.
  auto attributeOf = [](int c) { return static_cast<std::uint8_t>((c % 16) | ((c / 16 + 1) % 8) << 4); };
  for (int c = 0; c < 256; ++c) {
    auto [row, column] = placeOf(c);
    screen.WriteCell(row, column, MakeCell(static_cast<std::uint8_t>(c), attributeOf(c)));
  }
  const Frame frame = RenderTextFrame(screen, AllOn);
  for (int c = 0; c < 256; ++c) {
    auto [row, column] = placeOf(c);
    const std::uint32_t foreground = Vga[attributeOf(c) & 0x0F], background = Vga[attributeOf(c) >> 4];
    // Only the eight columns held in the font table are compared here; the ninth has its own test.
    // An assertion ends the test at the first wrong pixel instead of reporting thousands.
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
  const Case cases[] = {{0xC4, true},  {0xDA, true},  {0xC0, true}, {0xDF, true},
                        {0xB3, false}, {0xB2, false}, {'m', false}, {0xDB, true}};
  for (const Case& c : cases) {
    TextScreenModel screen = ScreenWithoutCursor();
    // 0x1E is yellow on blue, the 0xFFFF55 and 0x0000AA expected below.
    screen.WriteCell(5, 10, MakeCell(c.character, 0x1E));
    const Frame frame = RenderTextFrame(screen, AllOn);
    int eighthColumnPixels = 0;
    for (int line = 0; line < 16; ++line) {
      const bool eighth = FontBit(c.character, 7, line);
      // Counts the lines lit in the eighth column, to show that the character really puts the
      // ninth column to the test.
      eighthColumnPixels += eighth;
      EXPECT_EQ(CellPixel(frame, 5, 10, 8, line), c.joins && eighth ? 0xFFFF55u : 0x0000AAu)
          << "character " << int(c.character) << " line " << line;
    }
    if (c.character != 0xB3) {
      EXPECT_GT(eighthColumnPixels, 0) << "character " << int(c.character);
    }
  }
}

TEST(TextFrame, AttributesShowTheSixteenColoursAndEightBackgrounds) {
  for (int colour = 0; colour < 16; ++colour) {
    TextScreenModel screen = ScreenWithoutCursor();
    // The full block lights every dot of its cell, so one sampled pixel is enough to tell the
    // foreground.
    screen.WriteCell(1, 1, MakeCell(0xDB, static_cast<std::uint8_t>(colour)));
    // Bit 7 of the attribute blinks; it never makes the background bright.
    screen.WriteCell(1, 2, MakeCell(' ', static_cast<std::uint8_t>(colour << 4)));
    const Frame frame = RenderTextFrame(screen, AllOn);
    EXPECT_EQ(CellPixel(frame, 1, 1, 3, 8), Vga[colour]) << "foreground " << colour;
    EXPECT_EQ(CellPixel(frame, 1, 1, 8, 8), Vga[colour]) << "foreground " << colour << " ninth column";
    // Colours 8 to 15 set the blink bit and must show the same backgrounds as 0 to 7: 12 shows as
    // 4, red.
    EXPECT_EQ(CellPixel(frame, 1, 2, 3, 8), Vga[colour % 8]) << "background " << colour;
  }
}

TEST(TextFrame, AttributeBitSevenBlinksTheForegroundOnly) {
  TextScreenModel screen = ScreenWithoutCursor();
  screen.WriteCell(3, 3, MakeCell('A', 0x9E));   // blinking yellow on blue
  screen.WriteCell(3, 4, MakeCell('A', 0x1E));   // the same, steady
  screen.WriteCell(3, 5, MakeCell(0xC4, 0xC2));  // blinking green on red, a line character
  // One screen drawn in both phases: just the cells with bit 7 set may differ, and in the off
  // phase they show their background alone.
  const Frame on = RenderTextFrame(screen, AllOn);
  const Frame off = RenderTextFrame(screen, CharactersOff);
  for (int line = 0; line < 16; ++line)
    for (int x = 0; x < 9; ++x) {
      const bool a = x < 8 && FontBit('A', x, line);
      // Column 8 takes the dot of column 7, since the line character carries on into the ninth
      // column.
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
  const std::pair<int, int> places[] = {{1, 1}, {12, 40}, {25, 80}};
  for (const Case& c : cases)
    for (auto [row, column] : places) {
      TextScreenModel screen;
      screen.WriteCell(row, column, MakeCell(0xC4, 0xCA));  // blinking bright green on red
      // Copied before the cursor is shaped and placed, so the two screens differ in nothing but
      // the cursor.
      TextScreenModel withoutCursor = screen;
      withoutCursor.SetCursorVisible(false);
      const Frame plain = RenderTextFrame(withoutCursor, c.blink);
      screen.SetCursorShape(c.shape);
      screen.SetCursorVisible(c.visible);
      screen.PlaceCursor(row, column);
      const Frame frame = RenderTextFrame(screen, c.blink);
      // For cell 12,40 an underline starts at pixel row 11 * 16 + 14 = 190 and at pixel column 39
      // * 9 = 351.
      const int top = (row - 1) * 16 + c.firstLine, left = (column - 1) * 9;
      for (int y = 0; y < 400; ++y)
        for (int x = 0; x < 720; ++x) {
          // All nine columns belong to the cursor. When firstLine is 16, top equals the lower
          // bound and the condition is false for the whole frame.
          const bool cursor = y >= top && y < (row - 1) * 16 + 16 && x >= left && x < left + 9;
          ASSERT_EQ(frame.pixels[y * 720 + x], cursor ? 0x55FF55u : plain.pixels[y * 720 + x])
              << c.what << " at cell " << row << "," << column << " pixel " << x << "," << y;
        }
    }
}

// Packs red, green and blue as the frames hold them, 0xRRGGBB: {255, 85, 0} becomes 0xFF5500.
std::uint32_t Rgb(std::array<std::uint8_t, 3> c) { return c[0] << 16 | c[1] << 8 | c[2]; }

VgaPlanes PictureMode() {
  VgaPlanes planes;
  planes.SetVideoMode(video_mode::Graphics640x480, false);
  return planes;
}

// Every plane byte different, so that each pixel value turns up all over the screen.
void FillPattern(VgaPlanes& planes) {
  for (int plane = 0; plane < 4; ++plane) {
    // One plane at a time is enabled, so each byte written goes to that plane alone and the four
    // can differ. Plane 1 at offset 81 gets 81 * 5 + 7 = 412, cut to the byte 156.
    planes.SetPlaneEnable(static_cast<std::uint8_t>(1 << plane));
    for (std::uint32_t offset = 0; offset < PlaneBytes; ++offset)
      planes.WriteByte(offset, static_cast<std::uint8_t>(offset * (2 * plane + 3) + offset / 80 * 7));
  }
  // Enables all four planes again, so that a later write is not confined to the last one filled.
  planes.SetPlaneEnable(0x0F);
}

TEST(PictureFrame, EveryPixelShowsItsValueThroughPaletteAndColourRegisters) {
  // 6-bit levels and the 8-bit levels they show as (63 is 255, rounded to the nearest).
  const std::uint8_t six[] = {0, 1, 21, 31, 32, 42, 62, 63};
  // Each level is the 6-bit one times 255 / 63: 31 gives 125.48 and so 125, 32 gives 129.52 and so
  // 130.
  const std::uint8_t eight[] = {0, 4, 85, 125, 130, 170, 251, 255};
  VgaPlanes planes = PictureMode();
  FillPattern(planes);
  std::uint32_t shown[16];
  for (int value = 0; value < 16; ++value) {
    // Values 0 to 15 pick registers 47 down to 32, so a renderer that skipped the palette and used
    // the value itself as the register would show wrong colours.
    const int reg = 47 - value;  // the palette register picks the colour register
    planes.SetPaletteRegister(value, static_cast<std::uint8_t>(reg));
    // The three levels are picked by different steps, so that exchanged components show up. Value
    // 5 sets register 42 to 42, 0 and 1, which must show as 0xAA0004.
    planes.SetDacRegister(reg, six[value % 8], six[(value + 3) % 8], six[value * 5 % 8]);
    shown[value] = Rgb({eight[value % 8], eight[(value + 3) % 8], eight[value * 5 % 8]});
  }
  // White here would appear for value 15 if the palette register, which picks 32, were ignored.
  planes.SetDacRegister(15, 63, 63, 63);  // a register no palette entry picks
  const Frame frame = RenderPictureFrame(planes);
  ASSERT_EQ(frame.width, 640);
  ASSERT_EQ(frame.height, 480);
  ASSERT_EQ(frame.pixels.size(), 640u * 480u);
  // The expected value comes from the planes themselves, so the comparison is about the colour
  // lookup and the place of each pixel in the frame.
  for (int y = 0; y < 480; ++y)
    for (int x = 0; x < 640; ++x) ASSERT_EQ(frame.pixels[y * 640 + x], shown[planes.PixelValue(x, y)]) << x << "," << y;
}

// No palette or colour register is set here, so the colours are those the picture mode starts
// with.
TEST(PictureFrame, DefaultColoursAreTheTextColours) {
  VgaPlanes planes = PictureMode();
  for (int value = 0; value < 16; ++value) {
    // The value serves as the plane mask, so the 0xFF below sets its bits in eight neighbouring
    // pixels: value 5 enables planes 0 and 2 and colours pixels 40 to 47 of the top row. Value 0
    // enables no plane and leaves its pixels at 0.
    planes.SetPlaneEnable(static_cast<std::uint8_t>(value));
    planes.WriteByte(static_cast<std::uint32_t>(value), 0xFF);
  }
  const Frame frame = RenderPictureFrame(planes);
  for (int value = 0; value < 16; ++value) {
    // The first and last pixel of the byte, so that a shift by one pixel would be noticed.
    EXPECT_EQ(frame.pixels[value * 8], Vga[value]) << value;
    EXPECT_EQ(frame.pixels[value * 8 + 7], Vga[value]) << value;
  }
}

class PictureFrameFixture : public testing::PictureTestBench {};

// Compares the drawn frame with two other sources: the PNG that the pcx2png program makes from the
// same picture, and the image in sixteen.ppm.
TEST_F(PictureFrameFixture, DecodedFixtureMatchesItsSourceAndPcx2Png) {
  const std::filesystem::path fixtures = std::filesystem::path(ALMANOR_SOURCE_DIR) / "tests/fixtures/pictures";
  directory.Write("T.PCX", testing::ReadFileBytes(fixtures / "sixteen-ppmtopcx.pcx"));
  HeaderBuffer header(HeaderBufferSize, ' ');
  // Opening comes first because the palette and the picture type below are taken from this header.
  ASSERT_EQ(OpenPicture(ctx, "T.PCX", header), PictureOpenResult::Opened);
  SetPictureMode(ctx, 0);
  SetPicturePalette(ctx, header, GetPictureType(header));
  DrawPicture(ctx);
  const Frame frame = RenderPictureFrame(graphics);

  const auto png = directory.Path() / "out.png";
  const std::string command =
      std::string(ALMANOR_BINARY_DIR) + "/pcx2png " + (fixtures / "sixteen-ppmtopcx.pcx").string() + " " + png.string();
  // A failed run would leave no picture to compare, so the test stops here and shows the command.
  ASSERT_EQ(std::system(command.c_str()), 0) << command;
  const testing::RgbImage written = testing::ReadPng(png);
  const testing::RgbImage source = testing::ReadNetpbm(fixtures / "sixteen.ppm");
  ASSERT_EQ(written.width, 640);
  ASSERT_EQ(written.height, 480);
  ASSERT_EQ(source.width, 100);
  for (int y = 0; y < 480; ++y)
    for (int x = 0; x < 640; ++x) {
      const std::uint32_t pixel = frame.pixels[y * 640 + x];
      ASSERT_EQ(pixel, Rgb(written.At(x, y))) << x << "," << y;
      // The source is smaller than the screen: from column 100 on, and below its last row, the
      // frame must be black. The check also keeps source.At within the image.
      const bool inside = x < source.width && y < source.height;
      ASSERT_EQ(pixel, inside ? Rgb(source.At(x, y)) : 0u) << x << "," << y;
    }
}

}  // namespace
}  // namespace almanor
