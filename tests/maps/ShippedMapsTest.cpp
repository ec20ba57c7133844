/*
 * Takes each shipped map through the picture kit and judges the result by its header, its file
 * size and the pixels on a headless screen. The fixture opens and draws the map before each test
 * body, so the tests only read what it left behind. Expected areas and colours come from the map
 * generator's own constants, which ties the shipped pictures to the generator's layout.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "pictures/PCXHEADR.h"
#include "pictures/DrawPicture.h"
#include "pictures/OpenPicture.h"
#include "pictures/PictureMode.h"
#include "platform/headless/HeadlessPlatform.h"
#include "records/ProgramContext.h"
#include "tools/mapgen/StateCodes.h"
#include "tools/mapgen/StateMap.h"

namespace almanor::mapgen {
namespace {

constexpr std::uintmax_t LargestMapBytes = 64 * 1024;
constexpr double LeastStateShare = 0.03;  // Hawaii's chain is mostly sea
constexpr double MostStateShare = 0.6;    // neighbours must show around it
constexpr double LeastCaptionContrast = 7.0;

std::string MapsDirectory() { return std::string(ALMANOR_SOURCE_DIR) + "/maps"; }

std::string FileName(std::string_view abbreviation) { return std::string(abbreviation) + ".PCX"; }

// Computes relative luminance from 0 for black to 1 for white: each channel is scaled to 0..1, its
// sRGB curve is undone, and the three are weighted. The weights sum to 1.
double Luminance(const std::uint8_t* rgb) {
  double sum = 0;
  const double weights[3] = {0.2126, 0.7152, 0.0722};
  for (int i = 0; i < 3; ++i) {
    const double c = rgb[i] / 255.0;
    sum += weights[i] * (c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4));
  }
  return sum;
}

// Putting the lighter colour on top makes the order of the arguments irrelevant. The 0.05 keeps
// the divisor above zero: black against white gives 1.05 / 0.05 = 21.
double ContrastRatio(const std::uint8_t* a, const std::uint8_t* b) {
  const double la = Luminance(a), lb = Luminance(b);
  return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// Each map as the map screen shows it: opened, classified and drawn by the picture kit.
class ShippedMap : public ::testing::TestWithParam<StateCode> {
 protected:
  // ctx_ is built from platform_'s services, so platform_ must stay declared before it.
  ShippedMap() : platform_(MapsDirectory()), ctx_(platform_.Services()), header_(HeaderBufferSize, ' ') {}

  // The checks are here rather than in the constructor because a fatal failure in SetUp keeps the
  // test body from running on a map that was never drawn. The header must be filled by OpenPicture
  // before its type and palette can be read from it.
  void SetUp() override {
    const std::string name = FileName(GetParam().abbreviation);
    ASSERT_TRUE(std::filesystem::is_regular_file(MapsDirectory() + "/" + name)) << name;
    ASSERT_EQ(OpenPicture(ctx_, name, header_), PictureOpenResult::Opened) << name;
    type_ = GetPictureType(header_);
    SetPictureMode(ctx_, 0);
    SetPicturePalette(ctx_, header_, type_);
    DrawPicture(ctx_);
  }
  int Pixel(int x, int y) const { return platform_.graphics.PixelValue(x, y); }
  int Count(Rect area, std::uint8_t colour) const {
    int n = 0;
    for (int y = area.top; y < area.bottom; ++y) {
      for (int x = area.left; x < area.right; ++x) n += Pixel(x, y) == colour;
    }
    return n;
  }

  HeadlessPlatform platform_;
  ProgramContext ctx_;
  HeaderBuffer header_;
  PictureType type_ = PictureType::None;
};

TEST_P(ShippedMap, IsASmallPictureOf640By480InFourPlanesOfType8) {
  EXPECT_LE(std::filesystem::file_size(MapsDirectory() + "/" + FileName(GetParam().abbreviation)), LargestMapBytes);
  EXPECT_EQ(type_, PictureType::Vga640x480);
  EXPECT_EQ(HeaderWord(header_, pcx::XMax) - HeaderWord(header_, pcx::XMin) + 1, 640);
  EXPECT_EQ(HeaderWord(header_, pcx::YMax) - HeaderWord(header_, pcx::YMin) + 1, 480);
  EXPECT_EQ(header_[pcx::Planes], 4);
}

TEST_P(ShippedMap, LeavesTheCaptionAreaInColourZero) {
  const Rect captions{MapArea.right, 0, PictureWidth, PictureHeight};
  // The expected number is the area of the whole rectangle, so a single pixel of another colour
  // fails the test.
  EXPECT_EQ(Count(captions, colour::CaptionBackground), 480 * (PictureWidth - MapArea.right));
}

TEST_P(ShippedMap, ShowsTheStateAtASensibleSize) {
  // Of 230400 pixels the state must cover at least 6912 and at most 138240.
  const double share = Count(MapArea, colour::State) / double(480 * 480);
  EXPECT_GE(share, LeastStateShare);
  EXPECT_LE(share, MostStateShare);
}

TEST_P(ShippedMap, ShowsNeighboursUnlessAnInset) {
  // Comparing two truth values tests both directions: an inset map must have no neighbour pixel,
  // and another map must have at least one.
  EXPECT_EQ(Count(MapArea, colour::Neighbour) > 0, !IsInset(GetParam().abbreviation));
}

TEST_P(ShippedMap, CaptionColoursContrastAtLeastSevenToOne) {
  // A palette entry takes three bytes, red, green and blue, hence the factor 3.
  const std::uint8_t* background = &header_[pcx::Palette16 + 3 * colour::CaptionBackground];
  const std::uint8_t* text = &header_[pcx::Palette16 + 3 * colour::CaptionText];
  EXPECT_GE(ContrastRatio(background, text), LeastCaptionContrast);
}

// The whole dot is there, and it sits on the state: a wrong place would put it on a
// neighbour, in the sea or off the map.
TEST_P(ShippedMap, MarksTheCapitalOnTheState) {
  int dots = 0;
  long sumX = 0, sumY = 0;
  for (int y = MapArea.top; y < MapArea.bottom; ++y) {
    for (int x = MapArea.left; x < MapArea.right; ++x) {
      if (Pixel(x, y) != colour::Capital) continue;
      ++dots;
      sumX += x;
      sumY += y;
    }
  }
  int wholeDot = 0;
  for (int dy = -CapitalRadius; dy <= CapitalRadius; ++dy) {
    // Counts the grid points within the radius, edge included; a radius of 2 would give 13.
    for (int dx = -CapitalRadius; dx <= CapitalRadius; ++dx) wholeDot += dx * dx + dy * dy <= CapitalRadius * CapitalRadius;
  }
  // The centre point always counts, so wholeDot is at least 1, and this fatal check also guards
  // the divisions by dots below.
  ASSERT_EQ(dots, wholeDot);
  const int cx = static_cast<int>(sumX / dots), cy = static_cast<int>(sumY / dots);
  const int reach = CapitalRadius + 3;
  // The dot hides the state's colour beneath it, so the search reaches three pixels past the
  // radius; the + 1 is there because Count excludes the right and bottom edges.
  EXPECT_GT(Count({cx - reach, cy - reach, cx + reach + 1, cy + reach + 1}, colour::State), 0);
}

INSTANTIATE_TEST_SUITE_P(Fifty, ShippedMap, ::testing::ValuesIn(StateCodes),
                         [](const auto& info) { return std::string(info.param.abbreviation); });

}  // namespace
}  // namespace almanor::mapgen
