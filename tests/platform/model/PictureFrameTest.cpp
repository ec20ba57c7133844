// The 640x480 picture frame: the planes through the palette and colour registers.

#include <gtest/gtest.h>

#include <cstdlib>

#include "pictures/PictureKit.h"
#include "platform/model/VgaFrame.h"
#include "tests/pictures/PictureTestBench.h"
#include "tests/platform/model/VgaTextColours.h"
#include "tests/support/RgbImage.h"

namespace almanor {
namespace {

// Red goes to the high byte: {1, 2, 3} gives 0x010203.
std::uint32_t Rgb(std::array<std::uint8_t, 3> c) { return c[0] << 16 | c[1] << 8 | c[2]; }

VgaPlanes PictureMode() {
  VgaPlanes planes;
  planes.SetVideoMode(video_mode::Graphics640x480, false);
  return planes;
}

// Every plane byte different, so that each pixel value turns up all over the screen.
void FillPattern(VgaPlanes& planes) {
  // Each plane is enabled alone so that it gets bytes of its own, from multipliers 3, 5, 7 and 9,
  // and the row number times 7 shifts the pattern from row to row. Offset 80 in plane 0 gets 240 +
  // 7 = 247. All four planes are enabled again at the end.
  for (int plane = 0; plane < 4; ++plane) {
    planes.SetPlaneEnable(static_cast<std::uint8_t>(1 << plane));
    for (std::uint32_t offset = 0; offset < PlaneBytes; ++offset)
      planes.WriteByte(offset, static_cast<std::uint8_t>(offset * (2 * plane + 3) + offset / 80 * 7));
  }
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
    // Registers 47 down to 32 lie outside the pixel values 0 to 15, so a renderer that skipped the
    // palette would read the wrong registers.
    const int reg = 47 - value;  // the palette register picks the colour register
    planes.SetPaletteRegister(value, static_cast<std::uint8_t>(reg));
    // The three channels step through the levels differently, so swapped channels show. Value 1
    // takes levels 1, 32 and 42, expected as 4, 130 and 170.
    planes.SetDacRegister(reg, six[value % 8], six[(value + 3) % 8], six[value * 5 % 8]);
    shown[value] = Rgb({eight[value % 8], eight[(value + 3) % 8], eight[value * 5 % 8]});
  }
  planes.SetDacRegister(15, 63, 63, 63);  // a register no palette entry picks
  const Frame frame = RenderPictureFrame(planes);
  ASSERT_EQ(frame.width, 640);
  ASSERT_EQ(frame.height, 480);
  // Checked before the loop, which indexes the pixels without a bounds check.
  ASSERT_EQ(frame.pixels.size(), 640u * 480u);
  for (int y = 0; y < 480; ++y)
    for (int x = 0; x < 640; ++x) ASSERT_EQ(frame.pixels[y * 640 + x], shown[planes.PixelValue(x, y)]) << x << "," << y;
}

TEST(PictureFrame, DefaultColoursAreTheTextColours) {
  VgaPlanes planes = PictureMode();
  for (int value = 0; value < 16; ++value) {
    // The enabled planes are the bits of the value, so one 0xFF byte gives eight pixels that
    // value: value 5 fills x 40 to 47 of the top row. The first and last pixel of each group are
    // compared below.
    planes.SetPlaneEnable(static_cast<std::uint8_t>(value));
    planes.WriteByte(static_cast<std::uint32_t>(value), 0xFF);
  }
  const Frame frame = RenderPictureFrame(planes);
  const auto& expected = testing::VgaTextColours;
  for (int value = 0; value < 16; ++value) {
    EXPECT_EQ(frame.pixels[value * 8], expected[value]) << value;
    EXPECT_EQ(frame.pixels[value * 8 + 7], expected[value]) << value;
    EXPECT_EQ(TextPalette[value], expected[value]) << value;
  }
}

class PictureFrameFixture : public testing::PictureTestBench {};

// One picture goes two ways, drawn on the planes here and converted by the pcx2png program, and
// both results must equal the source image.
TEST_F(PictureFrameFixture, DecodedFixtureMatchesItsSourceAndPcx2Png) {
  const std::filesystem::path fixtures = std::filesystem::path(ALMANOR_SOURCE_DIR) / "tests/fixtures/pictures";
  directory.Write("T.PCX", testing::ReadFileBytes(fixtures / "sixteen-ppmtopcx.pcx"));
  HeaderBuffer header(HeaderBufferSize, ' ');
  ASSERT_EQ(OpenPicture(ctx, "T.PCX", header), -1);
  SetPictureMode(ctx, 0);
  // Palette and type come from the header that opening the picture filled, so opening has to come
  // first.
  SetPicturePalette(ctx, header, GetPictureType(header));
  DrawPicture(ctx);
  const Frame frame = RenderPictureFrame(graphics);

  const auto png = directory.Path() / "out.png";
  const std::string command =
      std::string(ALMANOR_BINARY_DIR) + "/pcx2png " + (fixtures / "sixteen-ppmtopcx.pcx").string() + " " + png.string();
  ASSERT_EQ(std::system(command.c_str()), 0) << command;
  const testing::RgbImage written = testing::ReadPng(png);
  const testing::RgbImage source = testing::ReadNetpbm(fixtures / "sixteen.ppm");
  ASSERT_EQ(written.width, 640);
  ASSERT_EQ(written.height, 480);
  // A source narrower than the screen makes sure the loop also meets pixels beside the picture.
  ASSERT_EQ(source.width, 100);
  for (int y = 0; y < 480; ++y)
    for (int x = 0; x < 640; ++x) {
      const std::uint32_t pixel = frame.pixels[y * 640 + x];
      ASSERT_EQ(pixel, Rgb(written.At(x, y))) << x << "," << y;
      const bool inside = x < source.width && y < source.height;
      // Beyond the source's edges the screen must be black.
      ASSERT_EQ(pixel, inside ? Rgb(source.At(x, y)) : 0u) << x << "," << y;
    }
}

}  // namespace
}  // namespace almanor
