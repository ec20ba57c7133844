// Pictures made by other encoders decode to their source images, in the kit and in pcx2png.

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

#include "pictures/DrawPicture.h"
#include "pictures/OpenPicture.h"
#include "pictures/PictureMode.h"
#include "tests/pictures/PictureTestBench.h"
#include "tests/support/RgbImage.h"

namespace almanor {
namespace {

const std::filesystem::path Fixtures = std::filesystem::path(ALMANOR_SOURCE_DIR) / "tests/fixtures/pictures";
const std::filesystem::path Pcx2Png = std::filesystem::path(ALMANOR_BINARY_DIR) / "pcx2png";

using testing::ReadNetpbm;
using testing::ReadPng;
using testing::RgbImage;

// Scales a six-bit colour level to eight bits with integer division, so the ends meet exactly: 0
// stays 0, 63 becomes 255, and 21 becomes 85.
std::uint8_t FullRange(std::uint8_t sixBits) { return static_cast<std::uint8_t>(sixBits * 255 / 63); }

// Compares decoded fixtures with their source images, first through the picture kit on the
// simulated screen, then by running the pcx2png program and reading the PNG it writes.
class FixtureTest : public testing::PictureTestBench {};

TEST_F(FixtureTest, IndependentlyEncodedPicturesDecodeToTheirSources) {
  const std::pair<const char*, const char*> fixtures[] = {
      {"sixteen-ppmtopcx.pcx", "sixteen.ppm"},
      {"mono-convert.pcx", "mono.pbm"},
  };
  for (auto [pcx, source] : fixtures) {
    // The fixture is copied under a short name into the directory the test platform searches,
    // since OpenPicture takes a file name and not a full path.
    directory.Write("T.PCX", testing::ReadFileBytes(Fixtures / pcx));
    const RgbImage expected = ReadNetpbm(Fixtures / source);
    // An image that could not be read would have no pixels, and the loops below would then pass
    // without comparing anything.
    ASSERT_GT(expected.width, 0) << source;
    HeaderBuffer header(HeaderBufferSize, ' ');
    ASSERT_EQ(OpenPicture(ctx, "T.PCX", header), PictureOpenResult::Opened) << pcx;
    // Mode and palette are set here because the comparison is by displayed colour, not by pixel
    // value.
    SetPictureMode(ctx, 0);
    SetPicturePalette(ctx, header, GetPictureType(header));
    DrawPicture(ctx);
    for (int y = 0; y < expected.height; ++y)
      for (int x = 0; x < expected.width; ++x) {
        const Rgb6 shown = graphics.PixelColour(x, y);
        ASSERT_EQ((std::array<std::uint8_t, 3>{FullRange(shown.red), FullRange(shown.green), FullRange(shown.blue)}),
                  expected.At(x, y))
            << pcx << " at " << x << "," << y;
      }
  }
}

TEST_F(FixtureTest, Pcx2PngWritesTheScreenAsTheMapScreenShowsIt) {
  const std::pair<const char*, const char*> fixtures[] = {
      {"sixteen-ppmtopcx.pcx", "sixteen.ppm"},
      {"mono-convert.pcx", "mono.pbm"},
  };
  for (auto [pcx, source] : fixtures) {
    const auto out = directory.Path() / "out.png";
    const std::string command = Pcx2Png.string() + " " + (Fixtures / pcx).string() + " " + out.string();
    // A zero status means that the shell ran the program and that it reported success, so the PNG
    // read next comes from this run.
    ASSERT_EQ(std::system(command.c_str()), 0) << command;
    const RgbImage png = ReadPng(out);
    const RgbImage expected = ReadNetpbm(Fixtures / source);
    ASSERT_EQ(png.width, 640);
    ASSERT_EQ(png.height, 480);
    for (int y = 0; y < 480; ++y)
      for (int x = 0; x < 640; ++x) {
        // The PNG is the whole 640 by 480 screen even if the source is smaller, so the source can
        // only be consulted within its own bounds.
        const bool inside = x < expected.width && y < expected.height;
        // Outside the picture the screen keeps colour 0 of the picture's palette: black in both.
        ASSERT_EQ(png.At(x, y), inside ? expected.At(x, y) : (std::array<std::uint8_t, 3>{0, 0, 0}))
            << pcx << " at " << x << "," << y;
      }
  }
}

TEST_F(FixtureTest, Pcx2PngRefusesWhatTheMapScreenWouldNotShow) {
  testing::PcxHeaderFields ega;
  ega.yMax = 349;
  directory.Write("EGA.PCX", testing::PcxFile(ega, [](int, int) { return 1; }));
  directory.Write("BAD.PCX", {1, 2, 3});
  for (const char* name : {"EGA.PCX", "BAD.PCX", "MISSING.PCX"}) {
    // Standard error goes to a file that the shell empties on each pass, so each message belongs
    // to the name being tested.
    const std::string command = Pcx2Png.string() + " " + (directory.Path() / name).string() + " " +
                                (directory.Path() / "out.png").string() + " 2>" +
                                (directory.Path() / "err.txt").string();
    const int status = std::system(command.c_str());
    // Requiring exit status 1 separates a deliberate refusal from a crash by signal and from the
    // shell's 127 for a command it cannot find.
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 1) << name;
    std::ifstream err(directory.Path() / "err.txt");
    std::string first, second;
    std::getline(err, first);
    EXPECT_EQ(first.rfind("pcx2png: ", 0), 0u) << name;
    // The second read must fail, which proves that the message is a single line.
    EXPECT_FALSE(std::getline(err, second)) << "one line for " << name;
    EXPECT_FALSE(std::filesystem::exists(directory.Path() / "out.png")) << name;
  }
}

TEST_F(FixtureTest, Pcx2PngRendersTheWholeMapScreen) {
  testing::PcxHeaderFields f;
  // The first two palette entries are black and white, so pixel values 0 and 1 appear as those
  // colours in the PNG.
  f.palette = {0, 0, 0, 255, 255, 255};
  directory.Write("ak.pcx", testing::PcxFile(f, [](int x, int) { return x < 100 ? 1 : 0; }));
  const auto out = directory.Path() / "map.png";
  // The shell changes to the test directory first so that the map is looked up there; asking for
  // AK must find ak.pcx despite its lower-case name.
  const std::string command = "cd " + directory.Name() + " && " + Pcx2Png.string() + " --map AK " + out.string();
  ASSERT_EQ(std::system(command.c_str()), 0) << command;
  const RgbImage png = ReadPng(out);
  ASSERT_EQ(png.width, 640);
  const std::array<std::uint8_t, 3> white{255, 255, 255}, black{0, 0, 0};
  EXPECT_EQ(png.At(50, 300), white);
  EXPECT_EQ(png.At(300, 300), black);
  // Some caption pixels of "Alaska" on row 2, column 62 onwards, in palette entry 1.
  int captionPixels = 0;
  // The picture is black from x = 100 on, so white here can only be text. The area is six cells, x
  // 488 to 535 and y 16 to 31, one for each letter of the name.
  for (int y = 16; y < 32; ++y)
    for (int x = 61 * 8; x < 67 * 8; ++x) captionPixels += png.At(x, y) == white;
  EXPECT_GT(captionPixels, 40);
}

}  // namespace
}  // namespace almanor
