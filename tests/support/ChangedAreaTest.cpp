// Where two frames differ: what the displays' drawing is checked against.

#include "tests/support/ChangedArea.h"

#include <gtest/gtest.h>

#include <vector>

#include "tests/support/PixelRectPrinter.h"

namespace almanor {

namespace {

using testing::ChangedArea;

TEST(ChangedArea, TheSmallestRectangleHoldingEveryChangedPixel) {
  struct Case {
    const char* what;
    std::vector<std::pair<int, int>> changed;  // x, y
    PixelRect area;
  };
  // Widths and heights count both end pixels: columns 351 to 359 are 9 wide. In the last case the
  // left edge comes from the lower row and the top from the upper one, giving columns 20 to 50 and
  // rows 10 to 30.
  const std::vector<Case> cases = {
      {"nothing changed", {}, {}},
      {"one pixel", {{5, 3}}, {5, 3, 1, 1}},
      {"the corners", {{0, 0}, {719, 399}}, {0, 0, 720, 400}},
      {"two pixels apart on one row", {{100, 7}, {108, 7}}, {100, 7, 9, 1}},
      {"an underline cursor", {{351, 190}, {359, 190}, {351, 191}, {359, 191}}, {351, 190, 9, 2}},
      {"the leftmost change on a lower row", {{50, 10}, {20, 30}}, {20, 10, 31, 21}},
  };
  const Frame before{720, 400, std::vector<std::uint32_t>(720 * 400, 0x0000AA)};
  for (const Case& c : cases) {
    // Each case starts from a fresh copy, so changes do not add up.
    Frame after = before;
    for (const auto& [x, y] : c.changed) after.pixels[static_cast<std::size_t>(y) * 720 + x] = 0xFFFFFF;
    EXPECT_EQ(ChangedArea(before, after), c.area) << c.what;
  }
}

// All pixels here are 0, so only the sizes can tell the frames apart, and the area takes the
// second frame's size.
TEST(ChangedArea, AFrameOfAnotherSizeIsChangedWhole) {
  const Frame text{720, 400, std::vector<std::uint32_t>(720 * 400)};
  const Frame picture{640, 480, std::vector<std::uint32_t>(640 * 480)};
  EXPECT_EQ(ChangedArea(text, picture), (PixelRect{0, 0, 640, 480}));
  EXPECT_EQ(ChangedArea(Frame{}, text), (PixelRect{0, 0, 720, 400}));
}

}  // namespace
}  // namespace almanor
