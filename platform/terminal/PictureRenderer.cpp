/*
 * Scales the graphics screen to the terminal and produces either an image string or a grid of
 * cells. Each path first asks FitPicture how many cells the picture covers, and zero columns means
 * there is no room. Kitty images go through libpng, sixels through the area scaler and chafa, and
 * symbols through chafa with the screen's text laid over them afterwards. The terminal description
 * set up in the constructor serves the sixel output.
 */
#include "platform/terminal/PictureRenderer.h"

#include <chafa.h>

#include <memory>

#include "platform/model/AreaScaler.h"
#include "platform/model/VgaFrame.h"
#include "platform/terminal/GraphicsTextLayout.h"
#include "platform/terminal/KittyImage.h"

namespace almanor {

namespace {

// What a cell measures when the terminal does not say, as chafa itself assumes.
constexpr int DefaultCellWidth = 10;
constexpr int DefaultCellHeight = 20;
constexpr int BytesPerPixel = 4;
// The size in picture pixels of one character of the graphics screen's own text grid, not of a
// terminal cell.
constexpr int TextCellWidth = GraphicsWidth / GraphicsTextColumns;
constexpr int TextCellHeight = GraphicsHeight / GraphicsTextRows;
constexpr std::uint8_t ClearedAttribute = 0x07;

struct CellPixels {
  int width;
  int height;
};

// Both measures must be positive; one alone is ignored, so that a reported width is never paired
// with a guessed height.
CellPixels CellSize(const TerminalGeometry& terminal) {
  if (terminal.cellWidthPixels > 0 && terminal.cellHeightPixels > 0)
    return {terminal.cellWidthPixels, terminal.cellHeightPixels};
  return {DefaultCellWidth, DefaultCellHeight};
}

class RgbaPixels {
 public:
  explicit RgbaPixels(const VgaPlanes& planes) : pixels_(GraphicsWidth * GraphicsHeight * BytesPerPixel) {
    for (int y = 0; y < GraphicsHeight; ++y)
      for (int x = 0; x < GraphicsWidth; ++x) Set(x, y, FromSixBits(planes.PixelColour(x, y)));
  }
  void Set(int x, int y, Rgb8 colour) {
    // Pixel (2, 1) starts at byte (1 * 640 + 2) * 4 = 2568.
    std::uint8_t* p = &pixels_[static_cast<std::size_t>((y * GraphicsWidth + x) * BytesPerPixel)];
    p[0] = colour.red;
    p[1] = colour.green;
    p[2] = colour.blue;
    p[3] = 0xFF;
  }
  // A text cell in its background colour: its character is shown as a character instead.
  void Blank(int row, int column, Rgb8 background) {
    // Rows and columns count from 1 here, so row 1 covers the pixel lines from 0 to TextCellHeight
    // - 1.
    for (int y = (row - 1) * TextCellHeight; y < row * TextCellHeight; ++y)
      for (int x = (column - 1) * TextCellWidth; x < column * TextCellWidth; ++x) Set(x, y, background);
  }
  const std::uint8_t* Data() const { return pixels_.data(); }

 private:
  std::vector<std::uint8_t> pixels_;
};

ChafaCanvasMode CanvasModeOf(ColourDepth colours) {
  switch (colours) {
    case ColourDepth::Direct:
    // Chafa works in full colour for 256 colours as well; PenOf then fits the colours read back to
    // the terminal's depth.
    case ColourDepth::Indexed256: break;
    case ColourDepth::Sixteen: return CHAFA_CANVAS_MODE_INDEXED_16;
    case ColourDepth::Eight: return CHAFA_CANVAS_MODE_INDEXED_8;
    case ColourDepth::None: return CHAFA_CANVAS_MODE_FGBG;
  }
  return CHAFA_CANVAS_MODE_TRUECOLOR;
}

// Chafa packs a colour as 0xRRGGBB: 0x123456 gives red 0x12, green 0x34 and blue 0x56.
Rgb8 Unpacked(gint packed) {
  return {static_cast<std::uint8_t>(packed >> 16 & 0xFF), static_cast<std::uint8_t>(packed >> 8 & 0xFF),
          static_cast<std::uint8_t>(packed & 0xFF)};
}

// The release function is part of the type, so each pointer below carries no extra state and calls
// the unref that belongs to it.
template <typename T, void (*Free)(T*)>
struct Deleter {
  void operator()(T* p) const { Free(p); }
};
using ConfigPtr = std::unique_ptr<ChafaCanvasConfig, Deleter<ChafaCanvasConfig, chafa_canvas_config_unref>>;
using CanvasPtr = std::unique_ptr<ChafaCanvas, Deleter<ChafaCanvas, chafa_canvas_unref>>;
using SymbolMapPtr = std::unique_ptr<ChafaSymbolMap, Deleter<ChafaSymbolMap, chafa_symbol_map_unref>>;

// g_string_free takes a second argument and returns a value, so it needs this wrapper to fit
// Deleter. TRUE frees the characters along with the GString.
void FreeString(GString* s) { g_string_free(s, TRUE); }
using StringPtr = std::unique_ptr<GString, Deleter<GString, FreeString>>;

ConfigPtr CanvasConfig(CanvasCells cells, CellPixels cell) {
  ConfigPtr config{chafa_canvas_config_new()};
  chafa_canvas_config_set_geometry(config.get(), cells.columns, cells.rows);
  chafa_canvas_config_set_cell_geometry(config.get(), cell.width, cell.height);
  return config;
}

CanvasPtr DrawnCanvas(const ConfigPtr& config, const RgbaPixels& pixels) {
  CanvasPtr canvas{chafa_canvas_new(config.get())};
  chafa_canvas_draw_all_pixels(canvas.get(), CHAFA_PIXEL_RGBA8_UNASSOCIATED, pixels.Data(), GraphicsWidth,
                               GraphicsHeight, GraphicsWidth * BytesPerPixel);
  return canvas;
}

Glyph SymbolGlyph(gunichar symbol) {
  // Chafa's block and border symbols all lie in the Basic Multilingual Plane.
  if (symbol > 0xFFFF) return {};
  return {static_cast<char32_t>(symbol), 0};
}

}  // namespace

// With 80 by 25 cells of 10 by 20 pixels, an image mode has 24 rows or 480 pixels of height, so
// the 4:3 picture takes about 64 columns. The ratio of cell width to height, here 0.5, lets chafa
// keep the shape in cells that are not square. Small pictures are enlarged too.
CanvasCells FitPicture(const TerminalGeometry& terminal, PictureProtocol mode) {
  const CellPixels cell = CellSize(terminal);
  CanvasCells fit{terminal.columns, terminal.rows - (mode == PictureProtocol::Symbols ? 0 : 1)};
  // A terminal of one row has none left for a pixel image. Callers recognise this case by the zero
  // columns.
  if (fit.columns < 1 || fit.rows < 1) return {0, 0};
  chafa_calc_canvas_geometry(GraphicsWidth, GraphicsHeight, &fit.columns, &fit.rows,
                             static_cast<gfloat>(cell.width) / static_cast<gfloat>(cell.height),
                             TRUE, FALSE);
  return fit;
}

PictureRenderer::PictureRenderer() {
  // g_get_environ returns a copy, which is released once detection has read it.
  gchar** environment = g_get_environ();
  termInfo_ = chafa_term_db_detect(chafa_term_db_get_default(), environment);
  g_strfreev(environment);
  // Both questions must come before the supplement below: sequences borrowed from the fallback
  // would otherwise count as the terminal's own abilities.
  graphics_.kitty = chafa_term_info_have_seq(termInfo_, CHAFA_TERM_SEQ_BEGIN_KITTY_IMMEDIATE_IMAGE_V1);
  graphics_.sixel = chafa_term_info_have_seq(termInfo_, CHAFA_TERM_SEQ_BEGIN_SIXELS);
  // A mode chosen against the environment's word still needs its sequences.
  ChafaTermInfo* fallback = chafa_term_db_get_fallback_info(chafa_term_db_get_default());
  chafa_term_info_supplement(termInfo_, fallback);
  chafa_term_info_unref(fallback);
}

// Gives back the reference that detection returned; the class cannot be copied, so it is released
// once.
PictureRenderer::~PictureRenderer() { chafa_term_info_unref(termInfo_); }

// Every mode other than Kitty is drawn as sixels, so callers must not pass Window or Symbols.
std::string PictureRenderer::RenderImage(const VgaPlanes& planes, PictureProtocol mode,
                                         const TerminalGeometry& terminal) const {
  if (mode == PictureProtocol::Kitty) return RenderKitty(planes, terminal);
  return RenderSixels(planes, terminal);
}

// Where the terminal tells the size of its cells, the picture comes at the pixels of the
// cells it covers, so that the terminal scales nothing.
std::string PictureRenderer::RenderKitty(const VgaPlanes& planes, const TerminalGeometry& terminal) const {
  const CanvasCells cells = FitPicture(terminal, PictureProtocol::Kitty);
  // Uses the reported cell size and not the default of CellSize: an unknown size gives 0 here and
  // selects the unscaled picture. 64 by 24 cells of 10 by 20 pixels are exactly 640x480 and also
  // take the palette PNG, while cells of 20 by 40 lead to a scaled 1280x960. With no room the
  // cells are zero and KittyImage returns nothing.
  const int width = cells.columns * terminal.cellWidthPixels, height = cells.rows * terminal.cellHeightPixels;
  const bool own = width <= 0 || height <= 0 || (width == GraphicsWidth && height == GraphicsHeight);
  return KittyImage(own ? PicturePng(planes) : ScaledPicturePng(planes, width, height), cells);
}

// The picture's own colours whatever the terminal's text colours: a sixel image carries
// its palette. It is scaled by area to the pixels of its cells first, as every display
// scales it, so that libchafa has nothing left to scale.
std::string PictureRenderer::RenderSixels(const VgaPlanes& planes, const TerminalGeometry& terminal) const {
  const CanvasCells cells = FitPicture(terminal, PictureProtocol::Sixel);
  if (cells.columns == 0) return {};
  // Sixels need a pixel size, so an unreported cell counts as 10 by 20 here.
  const CellPixels cell = CellSize(terminal);
  const int width = cells.columns * cell.width, height = cells.rows * cell.height;
  std::vector<std::uint32_t> pixels(static_cast<std::size_t>(width) * height);
  // The pixel order has to agree with the RGBA8 type given to chafa below, which reads the same
  // buffer as bytes.
  AreaScaler(GraphicsWidth, GraphicsHeight, width, height)
      .Scale(RenderPictureFrame(planes), {0, 0, width, height}, pixels.data(), width, PixelOrder::Rgba);
  ConfigPtr config = CanvasConfig(cells, cell);
  chafa_canvas_config_set_pixel_mode(config.get(), CHAFA_PIXEL_MODE_SIXELS);
  chafa_canvas_config_set_canvas_mode(config.get(), CHAFA_CANVAS_MODE_TRUECOLOR);
  // The canvas takes its own copy of the configuration, so the pixel and canvas modes must be set
  // before it is made.
  CanvasPtr canvas{chafa_canvas_new(config.get())};
  chafa_canvas_draw_all_pixels(canvas.get(), CHAFA_PIXEL_RGBA8_UNASSOCIATED,
                               reinterpret_cast<const guint8*>(pixels.data()), width, height, width * BytesPerPixel);
  StringPtr printed{chafa_canvas_print(canvas.get(), termInfo_)};
  return std::string(printed->str, printed->len);
}

CellGrid PictureRenderer::RenderSymbols(const VgaPlanes& planes, const TerminalGeometry& terminal,
                                        ColourDepth colours, bool utf8) const {
  // The cells start out blank over the whole terminal, and the picture then covers only its
  // top-left part. This blank grid is also the result when nothing fits.
  CellGrid grid(terminal.columns, terminal.rows, {{}, PenOf(ClearedAttribute, colours)});
  const CanvasCells cells = FitPicture(terminal, PictureProtocol::Symbols);
  if (cells.columns == 0) return grid;
  const std::vector<TextRun> runs = GraphicsTextRuns(planes);
  RgbaPixels pixels(planes);
  // Blanking must come before the canvas is drawn, or chafa would turn the letters' pixels into
  // symbols as well.
  for (const TextRun& run : runs)
    for (std::size_t i = 0; i < run.cells.size(); ++i)
      pixels.Blank(run.row, run.column + static_cast<int>(i), PixelValueColour(planes, run.cells[i].background));

  ConfigPtr config = CanvasConfig(cells, CellSize(terminal));
  chafa_canvas_config_set_canvas_mode(config.get(), CanvasModeOf(colours));
  SymbolMapPtr symbols{chafa_symbol_map_new()};
  // Without UTF-8 the picture may use only ASCII characters.
  chafa_symbol_map_add_by_tags(symbols.get(), utf8 ? static_cast<ChafaSymbolTags>(CHAFA_SYMBOL_TAG_BLOCK |
                                                                                  CHAFA_SYMBOL_TAG_SPACE |
                                                                                  CHAFA_SYMBOL_TAG_BORDER)
                                                   : CHAFA_SYMBOL_TAG_ASCII);
  chafa_canvas_config_set_symbol_map(config.get(), symbols.get());
  CanvasPtr canvas = DrawnCanvas(config, pixels);
  for (int y = 0; y < cells.rows; ++y)
    for (int x = 0; x < cells.columns; ++x) {
      gint foreground = 0, background = 0;
      chafa_canvas_get_colors_at(canvas.get(), x, y, &foreground, &background);
      // A terminal without colours gets the default pen, and chafa's colours are left unused.
      const Pen pen = colours == ColourDepth::None ? Pen{} : PenOf(Unpacked(foreground), Unpacked(background), colours);
      grid.At(y, x) = {SymbolGlyph(chafa_canvas_get_char_at(canvas.get(), x, y)), pen};
    }
  // Runs last, so that the real characters replace the symbols at their cells. The placed rows and
  // columns index the grid directly, unlike the ones counted from 1 that Blank takes.
  for (const TextRun& run : PlaceTextRuns(runs, cells, terminal.columns, terminal.rows))
    for (std::size_t i = 0; i < run.cells.size(); ++i) {
      const GraphicsTextCell& text = run.cells[i];
      grid.At(run.row, run.column + static_cast<int>(i)) = {
          GlyphOf(text.character, utf8),
          PenOf(PixelValueColour(planes, text.foreground), PixelValueColour(planes, text.background), colours)};
    }
  return grid;
}

}  // namespace almanor
