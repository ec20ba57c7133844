// The canvas's device pixels: the frame scaled by area into the largest 4:3 area of the
// page's room, kept equal to a whole scaling of the frame shown while only changed parts
// are scaled again.

#include "platform/web/DeviceCanvas.h"

#include <gtest/gtest.h>

namespace almanor {
namespace {

Frame Pattern(int width, int height, std::uint32_t seed) {
  Frame frame{width, height, std::vector<std::uint32_t>(static_cast<std::size_t>(width) * height)};
  for (std::size_t i = 0; i < frame.pixels.size(); ++i)
    frame.pixels[i] = TextPalette[(i * 7 + i / static_cast<std::size_t>(width) * 3 + seed) % TextPalette.size()];
  return frame;
}

// The whole frame scaled, as canvas image data.
std::vector<std::uint32_t> ScaledRgba(const Frame& frame, int width, int height) {
  std::vector<std::uint32_t> rgba(static_cast<std::size_t>(width) * height);
  AreaScaler(frame.width, frame.height, width, height)
      .Scale(frame, {0, 0, width, height}, rgba.data(), width, PixelOrder::Rgba);
  return rgba;
}

std::vector<std::uint32_t> Shown(const DeviceCanvas& canvas) {
  return {canvas.Pixels(), canvas.Pixels() + static_cast<std::size_t>(canvas.Width()) * canvas.Height()};
}

TEST(DeviceCanvas, TakesTheLargest4By3AreaOfTheRoom) {
  struct Case {
    int width, height;
    PixelRect area;
  };
  for (const Case& c : {Case{1920, 1080, {240, 0, 1440, 1080}}, Case{1170, 2532, {0, 827, 1170, 877}},
                        Case{800, 600, {0, 0, 800, 600}}, Case{0, 0, {0, 0, 0, 0}}}) {
    DeviceCanvas canvas;
    EXPECT_EQ(canvas.Fit(c.width, c.height), c.area) << c.width << "x" << c.height;
    EXPECT_EQ(canvas.Width(), c.area.width);
  }
}

TEST(DeviceCanvas, HoldsTheFrameScaledWhateverChangedAndWhenever) {
  DeviceCanvas canvas;
  canvas.Fit(1366, 768);
  Frame frame = Pattern(TextFrameWidth, TextFrameHeight, 0);
  EXPECT_EQ(canvas.Show(frame, {0, 0, frame.width, frame.height}), (PixelRect{0, 0, 1024, 768}));
  EXPECT_EQ(Shown(canvas), ScaledRgba(frame, 1024, 768));

  // One cursor cell changes: only the device pixels it reaches are scaled again.
  const PixelRect cell{39 * TextCellWidth, 11 * TextCellHeight + 14, TextCellWidth, 2};
  for (int y = cell.y; y < cell.y + cell.height; ++y)
    for (int x = cell.x; x < cell.x + cell.width; ++x) frame.pixels[static_cast<std::size_t>(y) * frame.width + x] = 0xFFFFFF;
  const PixelRect repainted = canvas.Show(frame, cell);
  EXPECT_EQ(repainted, AreaScaler(720, 400, 1024, 768).TargetOf(cell));
  EXPECT_LT(repainted.width * repainted.height, 1024 * 768 / 1000);
  EXPECT_EQ(Shown(canvas), ScaledRgba(frame, 1024, 768));

  // The room changes (a resize, a zoom): the frame kept so far is scaled to the new area.
  EXPECT_EQ(canvas.Fit(3840, 2160), (PixelRect{480, 0, 2880, 2160}));
  EXPECT_EQ(Shown(canvas), ScaledRgba(frame, 2880, 2160));
  // The same size at another place costs no scaling and keeps the pixels.
  EXPECT_EQ(canvas.Fit(2880, 2200), (PixelRect{0, 20, 2880, 2160}));
  EXPECT_EQ(Shown(canvas), ScaledRgba(frame, 2880, 2160));
  // The browser rounded the area's device pixels otherwise: the frame fills exactly those.
  canvas.Resize(2881, 2161);
  EXPECT_EQ(canvas.Width(), 2881);
  EXPECT_EQ(Shown(canvas), ScaledRgba(frame, 2881, 2161));

  // A picture replaces the text frame whatever part was named.
  const Frame picture = Pattern(GraphicsWidth, GraphicsHeight, 5);
  EXPECT_EQ(canvas.Show(picture, {0, 0, 1, 1}), (PixelRect{0, 0, 2881, 2161}));
  EXPECT_EQ(Shown(canvas), ScaledRgba(picture, 2881, 2161));
}

TEST(DeviceCanvas, ShowsNothingWhileItHasNoRoom) {
  DeviceCanvas canvas;
  const Frame frame = Pattern(TextFrameWidth, TextFrameHeight, 1);
  EXPECT_TRUE(canvas.Show(frame, {0, 0, frame.width, frame.height}).Empty());
  canvas.Fit(720, 540);
  EXPECT_EQ(Shown(canvas), ScaledRgba(frame, 720, 540)) << "the frame shown before there was room";
}

}  // namespace
}  // namespace almanor
