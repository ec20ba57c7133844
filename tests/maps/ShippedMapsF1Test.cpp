/*
 * Drives the program by scripted keys for one state per test instance and inspects the screen at
 * chosen points of the script. The steps are queued first and take effect once Start runs the
 * program.
 */
#include <gtest/gtest.h>

#include <string>

#include "tests/support/ProgramRun.h"
#include "tools/mapgen/StateCodes.h"
#include "tools/mapgen/StateMap.h"

namespace almanor::mapgen {
namespace {

using almanor::testing::ProgramRun;

constexpr Rect NameCaption{488, 16, PictureWidth, 32};  // row 2 from column 62

int Count(const VgaPlanes& screen, Rect area, std::uint8_t colour) {
  int n = 0;
  for (int y = area.top; y < area.bottom; ++y) {
    for (int x = area.left; x < area.right; ++x) n += screen.PixelValue(x, y) == colour;
  }
  return n;
}

class ShippedMapOnF1 : public ::testing::TestWithParam<StateCode> {};

// The program started where `make run` starts it offers each state's map and shows it.
TEST_P(ShippedMapOnF1, IsOfferedAndShownWithItsCaptions) {
  ProgramRun run(std::string(ALMANOR_SOURCE_DIR) + "/maps");
  HeadlessPlatform& p = run.platform;
  const std::string abbreviation(GetParam().abbreviation);
  run.keys.Type("1\r" + abbreviation + "\r");
  run.keys.Then([&] { EXPECT_EQ(p.Text(25, 26, 28), " Press F1 to display " + abbreviation + ".PCX "); });
  run.keys.Key({0, scan::F1});
  run.keys.Then([&] {
    // An ASSERT inside the lambda leaves only the lambda, so the remaining keys still bring the
    // program back to text mode.
    ASSERT_EQ(p.graphics.VideoMode(), video_mode::Graphics640x480);
    EXPECT_GT(Count(p.graphics, MapArea, colour::State), 0);
    EXPECT_GT(Count(p.graphics, NameCaption, colour::CaptionText), 0) << "the state's name";
  });
  run.keys.Return();
  run.Start();
  EXPECT_EQ(p.graphics.VideoMode(), video_mode::Text80);
  EXPECT_TRUE(run.waitingForKey);
}

INSTANTIATE_TEST_SUITE_P(Fifty, ShippedMapOnF1, ::testing::ValuesIn(StateCodes),
                         [](const auto& info) { return std::string(info.param.abbreviation); });

}  // namespace
}  // namespace almanor::mapgen
