/*
 * Checks the PCX encoder at three levels: the run codes of a single line, the header fields and
 * file size of an empty canvas, and a round trip. The round trip writes an encoded canvas to a
 * temporary folder, lets the program's own picture code open and draw it on the headless platform,
 * and compares the result with the canvas.
 */
#include "tools/mapgen/PcxWriter.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "pictures/PCXHEADR.h"
#include "pictures/DrawPicture.h"
#include "pictures/OpenPicture.h"
#include "pictures/PictureMode.h"
#include "platform/headless/HeadlessPlatform.h"
#include "records/ProgramContext.h"
#include "tools/mapgen/StateMap.h"

namespace almanor::mapgen {
namespace {

struct RunCase {
  const char* name;
  std::vector<std::uint8_t> line;
  std::vector<std::uint8_t> codes;
};

class MapgenRuns : public ::testing::TestWithParam<RunCase> {};

TEST_P(MapgenRuns, EncodesOnePlaneLine) {
  std::vector<std::uint8_t> codes;
  EncodeRuns(GetParam().line, codes);
  EXPECT_EQ(codes, GetParam().codes);
}

// In PCX a byte of 0xC0 + n means that the next byte repeats n times, so even a single byte of
// 0xC0 or more needs a count of one. The 80 equal bytes split into 63 (0xFF) and 17 (0xD1).
INSTANTIATE_TEST_SUITE_P(
    Codes, MapgenRuns,
    ::testing::Values(
        RunCase{"LowLiteralsStandAlone", {0x01, 0x02, 0xBF}, {0x01, 0x02, 0xBF}},
        RunCase{"HighLiteralsGetACount", {0xC0, 0xFF}, {0xC1, 0xC0, 0xC1, 0xFF}},
        RunCase{"RepeatsBecomeRuns", {0x00, 0x00, 0x00, 0x07}, {0xC3, 0x00, 0x07}},
        RunCase{"RunsStopAt63", std::vector<std::uint8_t>(80, 0xAA), {0xFF, 0xAA, 0xD1, 0xAA}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(MapgenPcx, HeaderDescribesA640By480PictureOfFourPlanes) {
  const std::vector<std::uint8_t> file = EncodePcx(Canvas{}, MapPalette);
  ASSERT_GE(file.size(), std::size_t{PcxHeaderSize});
  // Header words are stored low byte first.
  auto word = [&](int at) { return file[at] | file[at + 1] << 8; };
  EXPECT_EQ(file[0], 10);
  EXPECT_EQ(file[1], 5);
  EXPECT_EQ(file[2], 1);
  EXPECT_EQ(file[3], 1);
  EXPECT_EQ(word(4), 0);
  EXPECT_EQ(word(6), 0);
  // The window's right and bottom edges are inclusive, hence one less than the width and height.
  EXPECT_EQ(word(8), 639);
  EXPECT_EQ(word(10), 479);
  EXPECT_EQ(word(12), 640);
  EXPECT_EQ(word(14), 480);
  // The palette starts at byte 16 with red, green and blue for each colour, so blue values start
  // at 18.
  EXPECT_EQ(file[16 + 3 * colour::CaptionText], MapPalette[colour::CaptionText].red);
  EXPECT_EQ(file[18 + 3 * colour::State], MapPalette[colour::State].blue);
  EXPECT_EQ(file[65], 4);
  // One bit a pixel in each plane: 640 / 8 = 80 bytes a line.
  EXPECT_EQ(word(66), 80);
  // An all-zero picture: each of the 1,920 plane lines is a run of 63 and one of 17.
  EXPECT_EQ(file.size(), std::size_t{PcxHeaderSize} + 480 * 4 * 4);
}

// Every colour, single pixels and long runs, bytes of 0xC0 and more: what the program's
// picture kit draws from the file is the canvas, pixel for pixel.
TEST(MapgenPcx, TheProgramsKitDrawsBackTheCanvas) {
  Canvas canvas;
  for (int y = 0; y < PictureHeight; ++y) {
    for (int x = 0; x < PictureWidth; ++x) {
      // The first 20 of every 60 rows have one colour each and give long runs; in the others
      // neighbouring pixels differ.
      const bool flat = y % 60 < 20;
      canvas.Plot(x, y, static_cast<std::uint8_t>(flat ? y % 16 : (x * 7 + y * 3 + x / 9) % 16));
    }
  }
  const std::filesystem::path directory = std::filesystem::path(::testing::TempDir()) / "mapgen-roundtrip";
  std::filesystem::create_directories(directory);
  const std::vector<std::uint8_t> file = EncodePcx(canvas, MapPalette);
  // The temporary stream is closed at the end of this statement, so the file is complete before it
  // is opened below.
  std::ofstream(directory / "RT.PCX", std::ios::binary)
      .write(reinterpret_cast<const char*>(file.data()), static_cast<std::streamsize>(file.size()));

  HeadlessPlatform platform(directory.string());
  ProgramContext ctx(platform.Services());
  HeaderBuffer header(HeaderBufferSize, ' ');
  ASSERT_EQ(OpenPicture(ctx, "RT.PCX", header), PictureOpenResult::Opened);
  EXPECT_EQ(GetPictureType(header), PictureType::Vga640x480);
  SetPictureMode(ctx, 0);
  DrawPicture(ctx);
  int wrong = 0;
  for (int y = 0; y < PictureHeight; ++y) {
    for (int x = 0; x < PictureWidth; ++x) {
      const int drawn = platform.graphics.PixelValue(x, y);
      if (drawn != canvas.At(x, y) && ++wrong <= 5) {
        ADD_FAILURE() << "pixel (" << x << ", " << y << ") is " << drawn << ", not " << int{canvas.At(x, y)};
      }
    }
  }
  EXPECT_EQ(wrong, 0);
}

}  // namespace
}  // namespace almanor::mapgen
