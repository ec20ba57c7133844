#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "tools/mapgen/StateCodes.h"
#include "tools/mapgen/StateMap.h"

namespace almanor::mapgen {
namespace {

constexpr std::uintmax_t LargestMapBytes = 64 * 1024;
constexpr double LeastStateShare = 0.03;  // Hawaii's chain is mostly sea
constexpr double MostStateShare = 0.6;    // neighbours must show around it
constexpr double LeastCaptionContrast = 7.0;

std::string MapPath(std::string_view abbreviation) {
  return std::string(ALMANOR_SOURCE_DIR) + "/maps/" + std::string(abbreviation) + ".PCX";
}

std::vector<std::uint8_t> ReadBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Pixel values of a 640x480 picture of four 80-byte plane lines a scan line.
std::vector<std::uint8_t> DecodePixels(const std::vector<std::uint8_t>& file) {
  std::vector<std::uint8_t> data;
  for (std::size_t i = PcxHeaderSize; i < file.size() && data.size() < 480u * 320;) {
    std::size_t count = 1;
    if (file[i] >= 0xC0) count = file[i++] - 0xC0u;
    if (i < file.size()) data.insert(data.end(), count, file[i++]);
  }
  data.resize(480u * 320);
  std::vector<std::uint8_t> pixels(640u * 480);
  for (std::size_t y = 0; y < 480; ++y) {
    for (std::size_t plane = 0; plane < 4; ++plane) {
      for (std::size_t x = 0; x < 640; ++x) {
        const std::uint8_t byte = data[y * 320 + plane * 80 + x / 8];
        if (byte & (0x80 >> (x % 8))) pixels[y * 640 + x] |= static_cast<std::uint8_t>(1u << plane);
      }
    }
  }
  return pixels;
}

double Luminance(const std::uint8_t* rgb) {
  double sum = 0;
  const double weights[3] = {0.2126, 0.7152, 0.0722};
  for (int i = 0; i < 3; ++i) {
    const double c = rgb[i] / 255.0;
    sum += weights[i] * (c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4));
  }
  return sum;
}

double ContrastRatio(const std::uint8_t* a, const std::uint8_t* b) {
  const double la = Luminance(a), lb = Luminance(b);
  return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

class ShippedMap : public ::testing::TestWithParam<StateCode> {
 protected:
  void SetUp() override {
    path_ = MapPath(GetParam().abbreviation);
    ASSERT_TRUE(std::filesystem::is_regular_file(path_)) << path_;
    file_ = ReadBytes(path_);
    ASSERT_GE(file_.size(), std::size_t{PcxHeaderSize});
    pixels_ = DecodePixels(file_);
  }
  int Pixel(int x, int y) const { return pixels_[static_cast<std::size_t>(y) * 640 + x]; }
  int Word(int at) const { return file_[at] | file_[at + 1] << 8; }
  int Count(Rect area, std::uint8_t colour) const {
    int n = 0;
    for (int y = area.top; y < area.bottom; ++y) {
      for (int x = area.left; x < area.right; ++x) n += Pixel(x, y) == colour;
    }
    return n;
  }

  std::string path_;
  std::vector<std::uint8_t> file_;
  std::vector<std::uint8_t> pixels_;
};

TEST_P(ShippedMap, IsASmallRunLengthPictureOf640By480InFourPlanes) {
  EXPECT_LE(std::filesystem::file_size(path_), LargestMapBytes);
  EXPECT_EQ(file_[1], 5);
  EXPECT_EQ(file_[2], 1);
  EXPECT_EQ(Word(8) - Word(4) + 1, 640);
  EXPECT_EQ(Word(10) - Word(6) + 1, 480);
  EXPECT_EQ(Word(12), 640);
  EXPECT_EQ(Word(14), 480);
  EXPECT_EQ(file_[65], 4);
  EXPECT_EQ(Word(66), 80);
}

TEST_P(ShippedMap, LeavesTheCaptionAreaInColourZero) {
  const Rect captions{MapArea.right, 0, PictureWidth, PictureHeight};
  EXPECT_EQ(Count(captions, colour::CaptionBackground), 480 * (PictureWidth - MapArea.right));
}

TEST_P(ShippedMap, ShowsTheStateAtASensibleSize) {
  const double share = Count(MapArea, colour::State) / double(480 * 480);
  EXPECT_GE(share, LeastStateShare);
  EXPECT_LE(share, MostStateShare);
}

TEST_P(ShippedMap, ShowsNeighboursUnlessAnInset) {
  EXPECT_EQ(Count(MapArea, colour::Neighbour) > 0, !IsInset(GetParam().abbreviation));
}

TEST_P(ShippedMap, CaptionColoursContrastAtLeastSevenToOne) {
  const std::uint8_t* background = &file_[16 + 3 * colour::CaptionBackground];
  const std::uint8_t* text = &file_[16 + 3 * colour::CaptionText];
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
    for (int dx = -CapitalRadius; dx <= CapitalRadius; ++dx) wholeDot += dx * dx + dy * dy <= CapitalRadius * CapitalRadius;
  }
  ASSERT_EQ(dots, wholeDot);
  const int cx = static_cast<int>(sumX / dots), cy = static_cast<int>(sumY / dots);
  const int reach = CapitalRadius + 3;
  EXPECT_GT(Count({cx - reach, cy - reach, cx + reach + 1, cy + reach + 1}, colour::State), 0);
}

INSTANTIATE_TEST_SUITE_P(Fifty, ShippedMap, ::testing::ValuesIn(StateCodes),
                         [](const auto& info) { return std::string(info.param.abbreviation); });

}  // namespace
}  // namespace almanor::mapgen
