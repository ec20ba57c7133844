// How much of a window's scaling is done with whole nearest-pixel factors, and the size it
// opens at.

#include "platform/window/SharpScaling.h"

#include <gtest/gtest.h>

#include <vector>

namespace almanor {

void PrintTo(const WholeFactors& f, std::ostream* out) { *out << f.x << "x" << f.y; }

namespace {

TEST(SharpScaling, WholeFactorsNeverExceedTheArea) {
  struct Case {
    int frameWidth, frameHeight;
    PixelRect area;
    WholeFactors factors;
  };
  const std::vector<Case> cases = {
      {640, 480, {0, 0, 640, 480}, {1, 1}},     // the picture at its size
      {640, 480, {0, 0, 1280, 960}, {2, 2}},    // twice: nothing left to smooth
      {640, 480, {0, 0, 1440, 1080}, {2, 2}},   // 2.25: twice sharp, the quarter smoothed
      {720, 400, {0, 0, 640, 480}, {1, 1}},     // text is narrowed and heightened: smoothed only
      {720, 400, {0, 0, 1280, 960}, {1, 2}},    // 1.78 across, 2.4 down
      {720, 400, {0, 0, 1440, 1080}, {2, 2}},   // 2 across, 2.7 down
      {720, 400, {0, 0, 2880, 2160}, {4, 5}},   // a 4K screen
      {640, 480, {0, 0, 320, 240}, {1, 1}},     // smaller than the frame: at least 1
  };
  for (const Case& c : cases)
    EXPECT_EQ(WholeEnlargement(c.frameWidth, c.frameHeight, c.area), c.factors)
        << c.frameWidth << "x" << c.frameHeight << " on " << c.area.width << "x" << c.area.height;
}

TEST(SharpScaling, TheWindowOpensAtTheLargestWholeMultipleThatFits) {
  struct Case {
    int usableWidth, usableHeight, multiple;
  };
  const std::vector<Case> cases = {
      {1920, 1040, 2},  // a full-HD desktop less its panel
      {1920, 1080, 2},
      {2560, 1400, 2},
      {3840, 2120, 4},
      {1280, 1024, 2},
      {1279, 1024, 1},
      {1024, 768, 1},
      {800, 400, 1},    // smaller than 640x480: still 1x
  };
  for (const Case& c : cases)
    EXPECT_EQ(OpeningMultiple(c.usableWidth, c.usableHeight), c.multiple) << c.usableWidth << "x" << c.usableHeight;
}

}  // namespace
}  // namespace almanor
