#include <gtest/gtest.h>

#include "platform/terminal/PictureProtocol.h"
#include "platform/terminal/PictureRenderer.h"

namespace almanor {
namespace {

TEST(PictureProtocol, SettingOverridesWhatTheTerminalSays) {
  EXPECT_EQ(ParseGraphicsSetting(nullptr), GraphicsSetting::Auto);
  EXPECT_EQ(ParseGraphicsSetting(""), GraphicsSetting::Auto);
  EXPECT_EQ(ParseGraphicsSetting("auto"), GraphicsSetting::Auto);
  EXPECT_EQ(ParseGraphicsSetting("kitty"), GraphicsSetting::Kitty);
  EXPECT_EQ(ParseGraphicsSetting("sixel"), GraphicsSetting::Sixel);
  EXPECT_EQ(ParseGraphicsSetting("symbols"), GraphicsSetting::Symbols);
  EXPECT_EQ(ParseGraphicsSetting("window"), GraphicsSetting::Window);
  EXPECT_EQ(ParseGraphicsSetting("vga"), GraphicsSetting::Auto);

  const TerminalGraphics kittyTerminal{true, false, {}};
  EXPECT_EQ(ChoosePictureProtocol(GraphicsSetting::Symbols, kittyTerminal), PictureProtocol::Symbols);
  EXPECT_EQ(ChoosePictureProtocol(GraphicsSetting::Sixel, kittyTerminal), PictureProtocol::Sixel);
  EXPECT_EQ(ChoosePictureProtocol(GraphicsSetting::Kitty, {}), PictureProtocol::Kitty);
  EXPECT_EQ(ChoosePictureProtocol(GraphicsSetting::Window, kittyTerminal), PictureProtocol::Window);
  EXPECT_EQ(ChoosePictureProtocol(GraphicsSetting::Symbols, {false, false, {}, true}), PictureProtocol::Symbols);
}

TEST(PictureProtocol, AutoTakesTheBestTheTerminalHas) {
  EXPECT_EQ(ChoosePictureProtocol(GraphicsSetting::Auto, {true, true, true}), PictureProtocol::Kitty);
  EXPECT_EQ(ChoosePictureProtocol(GraphicsSetting::Auto, {false, true, {}}), PictureProtocol::Sixel);
  EXPECT_EQ(ChoosePictureProtocol(GraphicsSetting::Auto, {false, false, true}), PictureProtocol::Sixel);
  EXPECT_EQ(ChoosePictureProtocol(GraphicsSetting::Auto, {false, false, false}), PictureProtocol::Symbols);
  EXPECT_EQ(ChoosePictureProtocol(GraphicsSetting::Auto, {}), PictureProtocol::Symbols);
  // A desktop window only for a terminal without pixels of its own.
  EXPECT_EQ(ChoosePictureProtocol(GraphicsSetting::Auto, {false, false, false, true}), PictureProtocol::Window);
  EXPECT_EQ(ChoosePictureProtocol(GraphicsSetting::Auto, {false, false, {}, true}), PictureProtocol::Window);
  EXPECT_EQ(ChoosePictureProtocol(GraphicsSetting::Auto, {true, false, {}, true}), PictureProtocol::Kitty);
  EXPECT_EQ(ChoosePictureProtocol(GraphicsSetting::Auto, {false, false, true, true}), PictureProtocol::Sixel);
}

TEST(PictureRenderer, FitKeepsFourByThree) {
  // Cells twice as high as wide: 4:3 needs 8 columns for every 3 rows.
  const CanvasCells wide = FitPicture({200, 30, 10, 20}, PictureProtocol::Symbols);
  EXPECT_EQ(wide.rows, 30);
  EXPECT_EQ(wide.columns, 80);
  const CanvasCells tall = FitPicture({80, 60, 10, 20}, PictureProtocol::Symbols);
  EXPECT_EQ(tall.columns, 80);
  EXPECT_EQ(tall.rows, 30);
  const CanvasCells pixels = FitPicture({200, 31, 10, 20}, PictureProtocol::Sixel);
  EXPECT_EQ(pixels.rows, 30);  // the bottom row stays free
  EXPECT_EQ(pixels.columns, 80);
}

TEST(PictureRenderer, SymbolsFillTheirRowsWithColour) {
  VgaPlanes planes;
  planes.SetVideoMode(video_mode::Graphics640x480, false);
  planes.SetEnableSetReset(0x0F);
  planes.SetSetReset(12);  // light red, the left half
  for (int y = 0; y < GraphicsHeight; ++y)
    for (int x = 0; x < PlaneBytesPerLine / 2; ++x) planes.WriteByte(y * PlaneBytesPerLine + x, 0xFF);
  PictureRenderer renderer;
  const auto rows = renderer.Render(planes, PictureProtocol::Symbols, {80, 30, 10, 20}, true);
  ASSERT_EQ(rows.size(), 30u);
  for (const std::string& row : rows) EXPECT_NE(row.find("\x1b["), std::string::npos);
  const auto sixel = renderer.Render(planes, PictureProtocol::Sixel, {80, 31, 10, 20}, true);
  ASSERT_EQ(sixel.size(), 1u);
  EXPECT_TRUE(sixel[0].starts_with("\x1bP")) << "a sixel image is a device control string";
}

}  // namespace
}  // namespace almanor
