/*
 * Checks the square shrinking on small hand-painted frames whose averages can be worked out by
 * hand: whole blocks, pixels split between two results, and a square inside a larger frame.
 */
#include "tools/icons/AreaScale.h"

#include <gtest/gtest.h>

namespace almanor {
namespace {

Frame Filled(int width, int height, std::uint32_t colour) {
  return Frame{width, height, std::vector<std::uint32_t>(static_cast<std::size_t>(width) * height, colour)};
}

// Pixels are stored row after row; x and y must lie inside the frame.
void Paint(Frame& frame, int x, int y, std::uint32_t colour) { frame.pixels[y * frame.width + x] = colour; }

TEST(ShrinkSquareTest, WholeFactorsAverageTheirBlocks) {
  // Four 2x2 blocks, one of them half red and half blue.
  Frame frame = Filled(4, 4, 0x000000);
  for (int y = 0; y < 2; ++y)
    for (int x = 2; x < 4; ++x) Paint(frame, x, y, 0xFFFFFF);
  Paint(frame, 0, 2, 0xFF0000);
  Paint(frame, 1, 2, 0xFF0000);
  Paint(frame, 0, 3, 0x0000FF);
  Paint(frame, 1, 3, 0x0000FF);
  const Frame shrunk = ShrinkSquare(frame, {0, 0, 4}, 2);
  ASSERT_EQ(shrunk.width, 2);
  ASSERT_EQ(shrunk.height, 2);
  // Two red and two blue pixels average to 255 * 2 / 4 = 127.5 in each of the two channels, and
  // 0x80 shows that the half is rounded up.
  EXPECT_EQ(shrunk.pixels, (std::vector<std::uint32_t>{0x000000, 0xFFFFFF, 0x800080, 0x000000}));
}

TEST(ShrinkSquareTest, PartlyCoveredPixelsCountByTheirShare) {
  // Columns 0, 255, 0 in three pixels to two: each new pixel covers one and a half.
  Frame frame = Filled(3, 3, 0x000000);
  for (int y = 0; y < 3; ++y) Paint(frame, 1, y, 0x0000FF);
  const Frame shrunk = ShrinkSquare(frame, {0, 0, 3}, 2);
  // (0 * 1 + 255 * 0.5) / 1.5 = 85 in both.
  EXPECT_EQ(shrunk.pixels, (std::vector<std::uint32_t>(4, 0x000055)));
}

TEST(ShrinkSquareTest, OnlyTheSourceSquareIsRead) {
  Frame frame = Filled(6, 5, 0xFFFFFF);
  for (int y = 1; y < 4; ++y)
    for (int x = 2; x < 5; ++x) Paint(frame, x, y, 0x123456);
  // The square is ringed by white, so reading even one pixel outside it would lighten the average.
  EXPECT_EQ(ShrinkSquare(frame, {2, 1, 3}, 1).pixels, (std::vector<std::uint32_t>{0x123456}));
  EXPECT_EQ(ShrinkSquare(frame, {2, 1, 3}, 3).pixels, (std::vector<std::uint32_t>(9, 0x123456)))
      << "the same size copies the square";
}

}  // namespace
}  // namespace almanor
