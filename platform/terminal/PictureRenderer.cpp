#include "platform/terminal/PictureRenderer.h"

#include <chafa.h>

#include <memory>

namespace almanor {

namespace {

// What a cell measures when the terminal does not say, as chafa itself assumes.
constexpr int DefaultCellWidth = 10;
constexpr int DefaultCellHeight = 20;
constexpr int BytesPerPixel = 4;

struct CellPixels {
  int width;
  int height;
};

CellPixels CellSize(const TerminalGeometry& terminal) {
  if (terminal.cellWidthPixels > 0 && terminal.cellHeightPixels > 0)
    return {terminal.cellWidthPixels, terminal.cellHeightPixels};
  return {DefaultCellWidth, DefaultCellHeight};
}

std::vector<std::uint8_t> Rgba(const VgaPlanes& planes) {
  std::vector<std::uint8_t> pixels(GraphicsWidth * GraphicsHeight * BytesPerPixel);
  auto eight = [](std::uint8_t six) { return static_cast<std::uint8_t>((six << 2) | (six >> 4)); };
  std::size_t i = 0;
  for (int y = 0; y < GraphicsHeight; ++y)
    for (int x = 0; x < GraphicsWidth; ++x) {
      const Rgb6 c = planes.PixelColour(x, y);
      pixels[i++] = eight(c.red);
      pixels[i++] = eight(c.green);
      pixels[i++] = eight(c.blue);
      pixels[i++] = 0xFF;
    }
  return pixels;
}

ChafaPixelMode PixelModeOf(PictureProtocol mode) {
  switch (mode) {
    case PictureProtocol::Kitty: return CHAFA_PIXEL_MODE_KITTY;
    case PictureProtocol::Sixel: return CHAFA_PIXEL_MODE_SIXELS;
    case PictureProtocol::Window:  // never drawn in the terminal
    case PictureProtocol::Symbols: break;
  }
  return CHAFA_PIXEL_MODE_SYMBOLS;
}

std::vector<std::string> SplitRows(std::string_view text) {
  std::vector<std::string> rows;
  for (;;) {
    const std::size_t end = text.find('\n');
    rows.emplace_back(text.substr(0, end));
    if (end == std::string_view::npos) return rows;
    text.remove_prefix(end + 1);
  }
}

template <typename T, void (*Free)(T*)>
struct Deleter {
  void operator()(T* p) const { Free(p); }
};
using ConfigPtr = std::unique_ptr<ChafaCanvasConfig, Deleter<ChafaCanvasConfig, chafa_canvas_config_unref>>;
using CanvasPtr = std::unique_ptr<ChafaCanvas, Deleter<ChafaCanvas, chafa_canvas_unref>>;
using SymbolMapPtr = std::unique_ptr<ChafaSymbolMap, Deleter<ChafaSymbolMap, chafa_symbol_map_unref>>;

void FreeString(GString* s) { g_string_free(s, TRUE); }
using StringPtr = std::unique_ptr<GString, Deleter<GString, FreeString>>;

}  // namespace

CanvasCells FitPicture(const TerminalGeometry& terminal, PictureProtocol mode) {
  const CellPixels cell = CellSize(terminal);
  CanvasCells fit{terminal.columns, terminal.rows - (mode == PictureProtocol::Symbols ? 0 : 1)};
  if (fit.columns < 1 || fit.rows < 1) return {0, 0};
  chafa_calc_canvas_geometry(GraphicsWidth, GraphicsHeight, &fit.columns, &fit.rows,
                             static_cast<gfloat>(cell.width) / static_cast<gfloat>(cell.height),
                             TRUE, FALSE);
  return fit;
}

PictureRenderer::PictureRenderer() {
  gchar** environment = g_get_environ();
  termInfo_ = chafa_term_db_detect(chafa_term_db_get_default(), environment);
  g_strfreev(environment);
  graphics_.kitty = chafa_term_info_have_seq(termInfo_, CHAFA_TERM_SEQ_BEGIN_KITTY_IMMEDIATE_IMAGE_V1);
  graphics_.sixel = chafa_term_info_have_seq(termInfo_, CHAFA_TERM_SEQ_BEGIN_SIXELS);
  directColour_ = chafa_term_info_have_seq(termInfo_, CHAFA_TERM_SEQ_SET_COLOR_FGBG_DIRECT);
  colours256_ = chafa_term_info_have_seq(termInfo_, CHAFA_TERM_SEQ_SET_COLOR_FGBG_256);
  // A mode chosen against the environment's word still needs its sequences.
  ChafaTermInfo* fallback = chafa_term_db_get_fallback_info(chafa_term_db_get_default());
  chafa_term_info_supplement(termInfo_, fallback);
  chafa_term_info_unref(fallback);
}

PictureRenderer::~PictureRenderer() { chafa_term_info_unref(termInfo_); }

std::vector<std::string> PictureRenderer::Render(const VgaPlanes& planes, PictureProtocol mode,
                                                 const TerminalGeometry& terminal, bool utf8) const {
  const CanvasCells cells = FitPicture(terminal, mode);
  if (cells.columns == 0) return {};
  const CellPixels cell = CellSize(terminal);

  ConfigPtr config{chafa_canvas_config_new()};
  chafa_canvas_config_set_geometry(config.get(), cells.columns, cells.rows);
  chafa_canvas_config_set_cell_geometry(config.get(), cell.width, cell.height);
  chafa_canvas_config_set_pixel_mode(config.get(), PixelModeOf(mode));
  chafa_canvas_config_set_canvas_mode(config.get(), directColour_ ? CHAFA_CANVAS_MODE_TRUECOLOR
                                                    : colours256_ ? CHAFA_CANVAS_MODE_INDEXED_240
                                                                  : CHAFA_CANVAS_MODE_INDEXED_16);
  SymbolMapPtr symbols{chafa_symbol_map_new()};
  chafa_symbol_map_add_by_tags(symbols.get(), utf8 ? static_cast<ChafaSymbolTags>(
                                                         CHAFA_SYMBOL_TAG_BLOCK | CHAFA_SYMBOL_TAG_SPACE |
                                                         CHAFA_SYMBOL_TAG_BORDER)
                                                   : CHAFA_SYMBOL_TAG_ASCII);
  chafa_canvas_config_set_symbol_map(config.get(), symbols.get());

  CanvasPtr canvas{chafa_canvas_new(config.get())};
  const std::vector<std::uint8_t> pixels = Rgba(planes);
  chafa_canvas_draw_all_pixels(canvas.get(), CHAFA_PIXEL_RGBA8_UNASSOCIATED, pixels.data(),
                               GraphicsWidth, GraphicsHeight, GraphicsWidth * BytesPerPixel);
  StringPtr printed{chafa_canvas_print(canvas.get(), termInfo_)};
  const std::string_view text(printed->str, printed->len);
  if (mode == PictureProtocol::Symbols) return SplitRows(text);
  return {std::string(text)};
}

}  // namespace almanor
