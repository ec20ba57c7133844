#pragma once
// The 640x480 graphics screen in terminal terms, scaled to fit the terminal with the 4:3
// kept: one kitty or sixel image in the picture's own colours, or cells of colour symbol
// art (through libchafa) with the characters the program drew as text on it shown as
// real characters.

#include <string>
#include <string_view>

#include "platform/model/VgaPlanes.h"
#include "platform/terminal/ColourMapping.h"
#include "platform/terminal/PictureProtocol.h"
#include "platform/terminal/TerminalCells.h"

struct ChafaTermInfo;

namespace almanor {

// The kitty graphics command that deletes every image on the screen.
inline constexpr std::string_view KittyDeleteAllImages = "\x1b_Ga=d\x1b\\";

struct TerminalGeometry {
  int columns = 80;
  int rows = 25;
  int cellWidthPixels = 0;  // 0 when the terminal does not tell
  int cellHeightPixels = 0;
};

struct CanvasCells {
  int columns = 0;
  int rows = 0;
};

// The cells the picture takes: the largest 4:3 area that fits. Pixel images leave the
// bottom row free, so that drawing never scrolls the terminal.
CanvasCells FitPicture(const TerminalGeometry& terminal, PictureProtocol mode);

class PictureRenderer {
 public:
  // Learns the terminal's graphics from the environment.
  PictureRenderer();
  ~PictureRenderer();
  PictureRenderer(const PictureRenderer&) = delete;
  PictureRenderer& operator=(const PictureRenderer&) = delete;

  const TerminalGraphics& Graphics() const { return graphics_; }
  // A kitty or sixel image, to be written at the top-left cell.
  std::string RenderImage(const VgaPlanes& planes, PictureProtocol mode, const TerminalGeometry& terminal) const;
  // Symbols over the terminal's whole size, the picture at its top-left.
  CellGrid RenderSymbols(const VgaPlanes& planes, const TerminalGeometry& terminal, ColourDepth colours,
                         bool utf8) const;

 private:
  std::string RenderKitty(const VgaPlanes& planes, const TerminalGeometry& terminal) const;
  std::string RenderSixels(const VgaPlanes& planes, const TerminalGeometry& terminal) const;

  ChafaTermInfo* termInfo_ = nullptr;
  TerminalGraphics graphics_;
};

}  // namespace almanor
