/*
 * Checks which way of showing a picture is chosen, how many cells it gets, and what is then drawn.
 * The first tests feed a setting and a description of the terminal into the choice. The later ones
 * fill VGA planes, render them as character cells or as sixels for a given terminal size, and look
 * for known colours and text in the result.
 */
#include <gtest/gtest.h>

#include "platform/terminal/PictureProtocol.h"
#include "platform/terminal/PictureRenderer.h"
#include "platform/model/VgaPlanes.h"

namespace almanor {
namespace {

// A missing, empty or unknown setting counts as auto. Any other setting wins even where the
// terminal reports nothing of the kind, as with Kitty and an empty description.
TEST(PictureProtocol, SettingOverridesWhatTheTerminalSays) {
  EXPECT_EQ(ParseGraphicsSetting(nullptr), GraphicsSetting::Auto);
  EXPECT_EQ(ParseGraphicsSetting(""), GraphicsSetting::Auto);
  EXPECT_EQ(ParseGraphicsSetting("auto"), GraphicsSetting::Auto);
  EXPECT_EQ(ParseGraphicsSetting("kitty"), GraphicsSetting::Kitty);
  EXPECT_EQ(ParseGraphicsSetting("sixel"), GraphicsSetting::Sixel);
  EXPECT_EQ(ParseGraphicsSetting("symbols"), GraphicsSetting::Symbols);
  EXPECT_EQ(ParseGraphicsSetting("window"), GraphicsSetting::Window);
  EXPECT_EQ(ParseGraphicsSetting("vga"), GraphicsSetting::Auto);

  // The fields in order: kitty graphics, two separate signs of sixel, and, where given, whether a
  // window can be opened.
  const TerminalGraphics kittyTerminal{true, false, {}};
  EXPECT_EQ(ChoosePictureProtocol(GraphicsSetting::Symbols, kittyTerminal), PictureProtocol::Symbols);
  EXPECT_EQ(ChoosePictureProtocol(GraphicsSetting::Sixel, kittyTerminal), PictureProtocol::Sixel);
  EXPECT_EQ(ChoosePictureProtocol(GraphicsSetting::Kitty, {}), PictureProtocol::Kitty);
  EXPECT_EQ(ChoosePictureProtocol(GraphicsSetting::Window, kittyTerminal), PictureProtocol::Window);
  EXPECT_EQ(ChoosePictureProtocol(GraphicsSetting::Symbols, {false, false, {}, true}), PictureProtocol::Symbols);
}

// The order of preference is kitty, sixel, window, symbols. Either sixel sign is enough alone, and
// a sixel sign left empty counts as no.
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
  // The height limits here: 30 rows of 20 pixels are 600, which needs a width of 800, or 80
  // columns of 10.
  EXPECT_EQ(wide.rows, 30);
  EXPECT_EQ(wide.columns, 80);
  const CanvasCells tall = FitPicture({80, 60, 10, 20}, PictureProtocol::Symbols);
  // Now the width limits: 80 columns are 800 pixels, so 600 pixels of height, or 30 of the 60
  // rows.
  EXPECT_EQ(tall.columns, 80);
  EXPECT_EQ(tall.rows, 30);
  const CanvasCells pixels = FitPicture({200, 31, 10, 20}, PictureProtocol::Sixel);
  EXPECT_EQ(pixels.rows, 30);  // the bottom row stays free
  EXPECT_EQ(pixels.columns, 80);
}

// Light red on the left half, the picture's palette as the program loads it.
VgaPlanes HalfRedPicture() {
  VgaPlanes planes;
  planes.SetVideoMode(video_mode::Graphics640x480, false);
  planes.SetDacRegister(planes.PaletteRegister(12), 0x07, 0x0D, 0x18);  // #1C3561, a sea blue
  // With set/reset enabled for all planes, each byte written below sets eight pixels to colour 12;
  // 40 bytes a line make the left 320 pixels.
  planes.SetEnableSetReset(0x0F);
  planes.SetSetReset(12);
  for (int y = 0; y < GraphicsHeight; ++y)
    for (int x = 0; x < PlaneBytesPerLine / 2; ++x) planes.WriteByte(y * PlaneBytesPerLine + x, 0xFF);
  return planes;
}

TEST(PictureRenderer, SymbolsFillTheTerminalInThePicturesColours) {
  const VgaPlanes planes = HalfRedPicture();
  PictureRenderer renderer;
  const CellGrid grid = renderer.RenderSymbols(planes, {80, 30, 10, 20}, ColourDepth::Direct, true);
  ASSERT_EQ(grid.columns, 80);
  ASSERT_EQ(grid.rows, 30);
  const Rgb8 sea{0x1C, 0x34, 0x61};
  const Pen left = grid.At(15, 10).pen;
  // A solid area may be drawn as a blank in the background colour or as a full block in the
  // foreground colour, so either side of the pen may hold it.
  EXPECT_TRUE(left.background.rgb == sea || left.foreground.rgb == sea);
  EXPECT_EQ(grid.At(15, 70).pen.background.rgb, (Rgb8{0, 0, 0}));
  // On 256 colours the pen carries a palette index, so the expected value is the fixed entry
  // nearest to the same blue.
  const CellGrid indexed = renderer.RenderSymbols(planes, {80, 30, 10, 20}, ColourDepth::Indexed256, true);
  EXPECT_TRUE(indexed.At(15, 10).pen.background.index == NearestFixedColour(sea) ||
              indexed.At(15, 10).pen.foreground.index == NearestFixedColour(sea));
}

// A sixel image carries the picture's own colours in its registers, whatever the
// terminal's text colours.
TEST(PictureRenderer, SixelsInThePicturesOwnPalette) {
  PictureRenderer renderer;
  // The registers hold percentages rounded down: 0x1C is 28, and 28 * 100 / 255 = 10.98 is written
  // as 10.
  const std::string sixel = renderer.RenderImage(HalfRedPicture(), PictureProtocol::Sixel, {80, 31, 10, 20});
  EXPECT_TRUE(sixel.starts_with("\x1bP")) << "a sixel image is a device control string";
  // #1C3461 in whole percent: 10, 20, 38.
  EXPECT_NE(sixel.find(";2;10;20;38"), std::string::npos) << sixel.substr(0, 200);
}

TEST(PictureRenderer, CharactersDrawnAsTextStandInTheirCells) {
  VgaPlanes planes = HalfRedPicture();
  const std::string caption = "Population (1990):";
  // Graphics text positions count from 1 on a grid of 80 columns and 30 rows, while the cells of
  // the result count from 0. Row 10 lands on (10 - 1) * 25 / 30 = 7.5, so row 7, and column 62 on
  // (62 - 1) * 66 / 80 = 50.3, so column 50.
  for (std::size_t i = 0; i < caption.size(); ++i)
    planes.NoteGraphicsText(10, 62 + static_cast<int>(i), static_cast<std::uint8_t>(caption[i]), 14, 0);
  // Row 11 lands on 10 * 25 / 30 = 8.3, so row 8, and column 64 on 63 * 66 / 80 = 51.98, so column
  // 51: positions are rounded down.
  planes.NoteGraphicsText(11, 64, '2', 14, 0);
  PictureRenderer renderer;
  const CellGrid grid = renderer.RenderSymbols(planes, {80, 25, 10, 20}, ColourDepth::Direct, true);
  // Only the start of a caption is scaled. Its 18 characters then take consecutive cells, 50 to
  // 67, which run past the picture's 66 columns.
  auto text = [&](int row, int column, std::size_t length) {
    std::string s;
    for (std::size_t i = 0; i < length; ++i) s += static_cast<char>(grid.At(row, column + static_cast<int>(i)).glyph.code);
    return s;
  };
  // The picture takes 66 of the 80 columns: the caption starts under column 62's pixels.
  EXPECT_EQ(text(7, 50, caption.size()), caption);
  EXPECT_EQ(grid.At(7, 50).pen.foreground.rgb, (Rgb8{0xFF, 0xFF, 0x55}));
  EXPECT_EQ(grid.At(7, 50).pen.background.rgb, (Rgb8{0, 0, 0}));
  EXPECT_EQ(text(8, 51, 1), "2") << "the next grid row on the next terminal row";
}

}  // namespace
}  // namespace almanor
