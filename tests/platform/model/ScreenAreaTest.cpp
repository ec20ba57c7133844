// Where the screen lands on an output of any shape.

#include "platform/model/ScreenArea.h"

#include <gtest/gtest.h>

#include <vector>

#include "tests/support/PixelRectPrinter.h"

namespace almanor {

namespace {

TEST(ScreenArea, TheScreenAreaIsTheLargestCentredFourByThree) {
  struct Case {
    int width, height;
    PixelRect area;
  };
  const std::vector<Case> cases = {
      {640, 480, {0, 0, 640, 480}},          // the shape itself
      {1280, 960, {0, 0, 1280, 960}},        // a whole multiple
      {1920, 1080, {240, 0, 1440, 1080}},    // a wide desktop: bars at the sides
      {1000, 500, {167, 0, 666, 500}},       // 666 wide: the bars 167 and 167
      {1001, 500, {167, 0, 666, 500}},       // 335 left over: the right bar is one wider
      {800, 1000, {0, 200, 800, 600}},       // a tall window: bars above and below
      {641, 480, {0, 0, 640, 480}},          // one pixel wider: the area stays
      {1, 1, {0, 0, 1, 0}},                  // too small for a row
  };
  for (const Case& c : cases) EXPECT_EQ(ScreenArea(c.width, c.height), c.area) << c.width << "x" << c.height;
}

TEST(ScreenArea, TheUnionHoldsBothAndIgnoresNothingButEmptiness) {
  EXPECT_EQ(Union({}, {3, 4, 5, 6}), (PixelRect{3, 4, 5, 6}));
  EXPECT_EQ(Union({3, 4, 5, 6}, {}), (PixelRect{3, 4, 5, 6}));
  EXPECT_EQ(Union({0, 0, 2, 2}, {5, 1, 1, 4}), (PixelRect{0, 0, 6, 5}));
}

TEST(ScreenArea, TheIntersectionIsWhatBothHold) {
  EXPECT_EQ(Intersection({0, 0, 10, 10}, {5, 2, 10, 3}), (PixelRect{5, 2, 5, 3}));
  EXPECT_EQ(Intersection({0, 0, 10, 10}, {2, 2, 3, 3}), (PixelRect{2, 2, 3, 3}));
  EXPECT_TRUE(Intersection({0, 0, 10, 10}, {10, 0, 5, 5}).Empty()) << "edges that touch";
  EXPECT_TRUE(Intersection({0, 0, 10, 10}, {}).Empty());
}

}  // namespace
}  // namespace almanor
