// A screenshot is the frame as a PNG, pixel for pixel, under the first free number.

#include "platform/png/Screenshot.h"

#include <gtest/gtest.h>

#include "tests/support/RgbImage.h"
#include "tests/support/TemporaryFolder.h"

namespace almanor {
namespace {

using testing::TemporaryFolder;

// Neighbours differ in both directions, and both colours change when their bytes are reversed, so
// a picture shifted by one pixel or with red and blue swapped fails the comparison.
Frame Chequered(int width, int height) {
  Frame frame{width, height, std::vector<std::uint32_t>(static_cast<std::size_t>(width * height))};
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) frame.pixels[y * width + x] = (x + y) % 2 ? 0xAA5500 : 0x55FFFF;
  return frame;
}

// Red is the highest of the three bytes, and each cast drops the bits above its own: 0xAA5500
// gives 0xAA, 0x55, 0x00.
std::array<std::uint8_t, 3> Rgb(std::uint32_t colour) {
  return {static_cast<std::uint8_t>(colour >> 16), static_cast<std::uint8_t>(colour >> 8),
          static_cast<std::uint8_t>(colour)};
}

TEST(Screenshot, IsThePngOfTheFrameUnderTheFirstFreeNumber) {
  TemporaryFolder folder;
  const Frame frame = Chequered(720, 400);
  const auto file = SaveScreenshot(frame, folder.Path());
  // A failure has to stop the test here, since the file is dereferenced next.
  ASSERT_EQ(file, folder / "ALMANOR-SCREEN-1.PNG");
  const testing::RgbImage image = testing::ReadPng(*file);
  ASSERT_EQ(image.width, 720);
  ASSERT_EQ(image.height, 400);
  for (int y = 0; y < 400; ++y)
    for (int x = 0; x < 720; ++x) ASSERT_EQ(image.At(x, y), Rgb(frame.pixels[y * 720 + x])) << x << "," << y;
  // The different size tells the two files apart when the first is read again.
  EXPECT_EQ(SaveScreenshot(Chequered(640, 480), folder.Path()), folder / "ALMANOR-SCREEN-2.PNG");
  EXPECT_EQ(testing::ReadPng(folder / "ALMANOR-SCREEN-1.PNG").width, 720) << "the first was overwritten";
}

}  // namespace
}  // namespace almanor
