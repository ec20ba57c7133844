/*
 * Checks how a PCX header is classified and how its palette reaches the display. Buffer turns a
 * set of field values into the program's own header buffer, which both groups of tests pass in.
 * The classification tests need nothing else, while the palette tests first set a graphics mode on
 * the headless display, then call SetPicturePalette and read the palette registers and DAC colours
 * back.
 */
#include "pictures/PCXHEADR.h"

#include <gtest/gtest.h>

#include "platform/headless/HeadlessPlatform.h"
#include "tests/pictures/PcxTestFiles.h"

namespace almanor {
namespace {

using testing::PcxHeader;
using testing::PcxHeaderFields;

// The buffer starts as all blanks and only its first pcx::CopiedHeaderBytes are overwritten, so
// whatever lies beyond them stays blank.
HeaderBuffer Buffer(const PcxHeaderFields& fields) {
  HeaderBuffer header(HeaderBufferSize, ' ');
  const auto bytes = PcxHeader(fields);
  std::copy_n(bytes.begin(), pcx::CopiedHeaderBytes, header.begin());
  return header;
}

struct TypeCase {
  const char* what;
  int width, height, horizontalResolution, verticalResolution, planes, bitsPerPixel;
  int expected;  // the picture type number
};

TEST(GetPictureType, ClassifiesByScreenSizeThenByDepth) {
  // Rows that differ in one field show which one decides. A 640x480 picture with 4 planes of 1 bit
  // is type 8 at resolution 640x480, but 6 with vertical resolution 200, 4 with horizontal
  // resolution 320 and 2 with 720.
  const TypeCase cases[] = {
      {"VGA 640x480", 640, 480, 640, 480, 4, 1, 8},
      {"640x400, resolution 0", 640, 400, 0, 0, 4, 1, 8},
      {"640x350", 640, 350, 640, 350, 4, 1, 5},
      {"640x350 with vertical resolution 480", 640, 350, 640, 480, 4, 1, 5},
      {"640x200", 640, 200, 0, 0, 4, 1, 6},
      {"640 wide, vertical resolution 200, 480 high", 640, 480, 640, 200, 4, 1, 6},
      {"640x150", 640, 150, 0, 0, 4, 1, 5},
      {"320x200 at 8 bits", 320, 200, 320, 200, 1, 8, 9},
      {"320x200 at 2 bits", 320, 200, 320, 200, 1, 2, 4},
      {"320x200 at 1 bit", 320, 200, 320, 200, 1, 1, 4},
      {"720x348", 720, 348, 720, 348, 1, 1, 2},
      {"800x600, 4 planes", 800, 600, 0, 0, 4, 1, 8},
      {"800x600, 1 plane", 800, 600, 0, 0, 1, 1, 6},
      {"800x600, 0 planes", 800, 600, 0, 0, 0, 1, 6},
      {"640x600, 1 plane, 8 bits", 640, 600, 0, 0, 1, 8, 9},
      {"640x600, 4 planes, 2 bits", 640, 600, 0, 0, 4, 2, 4},
      {"320x480 at 1 bit", 320, 480, 640, 480, 4, 1, 4},
      {"320x480 at 8 bits", 320, 480, 640, 480, 1, 8, 9},
      {"horizontal resolution 320 wins", 640, 480, 320, 480, 4, 1, 4},
      {"horizontal resolution 720", 640, 480, 720, 480, 4, 1, 2},
      {"horizontal resolution 640 on a 100-wide picture", 100, 100, 640, 0, 4, 1, 5},
  };
  for (const auto& c : cases) {
    PcxHeaderFields f;
    // The corners are inclusive and start away from zero, so a size read from the maxima alone
    // would be wrong: width 640 gives xMax 649, and 649 - 10 + 1 is 640 again.
    f.xMin = 10;
    f.xMax = static_cast<std::int16_t>(10 + c.width - 1);
    f.yMin = 5;
    f.yMax = static_cast<std::int16_t>(5 + c.height - 1);
    f.horizontalResolution = static_cast<std::int16_t>(c.horizontalResolution);
    f.verticalResolution = static_cast<std::int16_t>(c.verticalResolution);
    f.planes = static_cast<std::uint8_t>(c.planes);
    f.bitsPerPixel = static_cast<std::uint8_t>(c.bitsPerPixel);
    EXPECT_EQ(static_cast<int>(GetPictureType(Buffer(f))), c.expected) << c.what;
  }
}

TEST(GetPictureType, NeverDependsOnAnEarlierCall) {
  PcxHeaderFields vga;
  PcxHeaderFields big;
  // With the default minima of 0 this makes an 800x600 picture. It is classified between two equal
  // headers, so a value left over from it would change the third result.
  big.xMax = 799;
  big.yMax = 599;
  big.horizontalResolution = big.verticalResolution = 0;
  big.planes = 1;
  EXPECT_EQ(GetPictureType(Buffer(vga)), PictureType::Vga640x480);
  EXPECT_EQ(GetPictureType(Buffer(big)), PictureType::Screen640x200);
  EXPECT_EQ(GetPictureType(Buffer(vga)), PictureType::Vga640x480);
}

// Members are initialised in the order they are declared, so platform must stay first: ctx and vga
// are both made from it.
class SetPicturePaletteTest : public ::testing::Test {
 protected:
  HeadlessPlatform platform;
  ProgramContext ctx{platform.Services()};
  VgaPlanes& vga = platform.graphics;
};

TEST_F(SetPicturePaletteTest, LoadsTheSixteenEntriesAsSixBitColours) {
  PcxHeaderFields f;
  for (int n = 0; n < 16; ++n) {
    f.palette[3 * n] = static_cast<std::uint8_t>(n * 16);
    f.palette[3 * n + 1] = static_cast<std::uint8_t>(255 - n);
    f.palette[3 * n + 2] = static_cast<std::uint8_t>(n);
  }
  // Entry 0 tests the rounding from 8 to 6 bits, which divides by 4 and drops the rest: 255
  // becomes 63, 3 becomes 0 and 4 becomes 1.
  f.palette[0] = 255;
  f.palette[1] = 3;
  f.palette[2] = 4;
  vga.SetVideoMode(video_mode::Graphics640x480, false);
  SetPicturePalette(ctx, Buffer(f), PictureType::Vga640x480);
  EXPECT_EQ(vga.Dac(0), (Rgb6{63, 0, 1}));
  for (int n = 0; n < 16; ++n) {
    EXPECT_EQ(vga.PaletteRegister(n), n);
    // Entry 0 no longer follows the formula and was checked above. For n = 15 the bytes 240, 240
    // and 15 become 60, 60 and 3.
    if (n == 0) continue;
    EXPECT_EQ(vga.Dac(n), (Rgb6{static_cast<std::uint8_t>(n * 4), static_cast<std::uint8_t>((255 - n) / 4),
                                static_cast<std::uint8_t>(n / 4)}));
  }
  // Pixel value 6 now shows colour register 6, not the default palette's 14h.
  EXPECT_EQ(vga.PixelColour(0, 0), vga.Dac(0));
}

TEST_F(SetPicturePaletteTest, VersionTwoHasAPaletteToo) {
  PcxHeaderFields f;
  f.version = 2;
  // Byte 18 is the red of entry 6, and 200 / 4 is 50. Entry 6 is a telling choice because its
  // register holds 14h, not 6, after a mode set.
  f.palette[3 * 6] = 200;
  vga.SetVideoMode(video_mode::Graphics640x480, false);
  SetPicturePalette(ctx, Buffer(f), PictureType::Vga640x480);
  EXPECT_EQ(vga.PaletteRegister(6), 6);
  EXPECT_EQ(vga.Dac(6), (Rgb6{50, 0, 0}));
}

TEST_F(SetPicturePaletteTest, OtherVersionsLeaveTheDisplayAlone) {
  for (std::uint8_t version : {0, 3, 4}) {
    PcxHeaderFields f;
    f.version = version;
    f.palette.fill(255);
    vga.SetVideoMode(video_mode::Graphics640x480, false);
    // Register 3 is moved off its usual value and register 6 left at its default, so both loading
    // the picture's palette and resetting the default one would be noticed.
    vga.SetPaletteRegister(3, 0x21);
    const Rgb6 before = vga.Dac(0x21);
    SetPicturePalette(ctx, Buffer(f), PictureType::Vga640x480);
    EXPECT_EQ(vga.PaletteRegister(3), 0x21) << int{version};
    EXPECT_EQ(vga.PaletteRegister(6), 0x14) << int{version};
    EXPECT_EQ(vga.Dac(3), (Rgb6{0, 42, 42})) << int{version};
    EXPECT_EQ(vga.Dac(0x21), before) << int{version};
  }
}

}  // namespace
}  // namespace almanor
