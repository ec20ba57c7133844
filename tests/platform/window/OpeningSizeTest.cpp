// The size a window opens at on desktops of several sizes, with and without panels.

#include "platform/window/OpeningSize.h"

#include <gtest/gtest.h>

#include <vector>

namespace almanor {

void PrintTo(const WindowSize& size, std::ostream* out) { *out << size.width << "x" << size.height; }

namespace {

TEST(OpeningSize, TheLargestFourByThreeThatTheUsableDesktopHolds) {
  struct Case {
    WindowSize usable, screen, opening;
  };
  const std::vector<Case> cases = {
      {{1920, 1040}, {1920, 1080}, {1386, 1040}},  // full HD with a 40-pixel panel
      {{1920, 1080}, {1920, 1080}, {1440, 1080}},  // full HD, nothing taken
      {{1366, 720}, {1366, 768}, {960, 720}},      // a laptop with a 48-pixel panel
      {{1366, 768}, {1366, 768}, {1024, 768}},
      {{1024, 740}, {1024, 768}, {986, 740}},      // a panel on a 1024x768 screen
      {{1024, 768}, {1024, 768}, {1024, 768}},
      {{1280, 1024}, {1280, 1024}, {1280, 960}},
      {{3800, 2160}, {3840, 2160}, {2880, 2160}},  // a panel at the side of a 4K screen
      {{800, 560}, {800, 600}, {746, 560}},
  };
  for (const Case& c : cases) EXPECT_EQ(OpeningSize(c.usable, c.screen), c.opening) << c.usable.width << "x" << c.usable.height;
}

TEST(OpeningSize, AtLeastSixFortyByFourEightyButNeverLargerThanTheScreen) {
  struct Case {
    WindowSize usable, screen, opening;
  };
  const std::vector<Case> cases = {
      {{800, 400}, {800, 480}, {640, 480}},  // panels leave less than 640x480 of a screen that holds it
      {{640, 440}, {640, 480}, {640, 480}},
      {{640, 360}, {640, 400}, {533, 400}},  // a screen smaller than 640x480
      {{0, 0}, {0, 0}, {0, 0}},              // no screen at all: no window bigger than it
  };
  for (const Case& c : cases) EXPECT_EQ(OpeningSize(c.usable, c.screen), c.opening) << c.usable.width << "x" << c.usable.height;
}

}  // namespace
}  // namespace almanor
