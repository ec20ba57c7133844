#pragma once
// The 640x480 graphics screen in terminal terms, through libchafa: one kitty or sixel
// image, or rows of colour symbol art, scaled to fit the terminal with the 4:3 kept.

#include <string>
#include <string_view>
#include <vector>

#include "platform/model/VgaPlanes.h"
#include "platform/terminal/PictureProtocol.h"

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
  // Output for each terminal row from the top, each to be written at column 1 of its row
  // (a pixel image is one entry).
  std::vector<std::string> Render(const VgaPlanes& planes, PictureProtocol mode,
                                  const TerminalGeometry& terminal, bool utf8) const;

 private:
  ChafaTermInfo* termInfo_ = nullptr;
  TerminalGraphics graphics_;
  bool directColour_ = false;
  bool colours256_ = false;
};

}  // namespace almanor
