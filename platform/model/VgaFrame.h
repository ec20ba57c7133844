#pragma once
// The picture a VGA sends to its monitor, drawn from the shared screen models: 80x25 text
// as 720x400 pixels in 9x16 cells, and the 640x480 16-colour picture mode.

#include <array>
#include <cstdint>
#include <vector>

#include "platform/model/TextScreenModel.h"
#include "platform/model/VgaBlink.h"
#include "platform/model/VgaPlanes.h"

namespace almanor {

// Colours are 0xRRGGBB, row after row from the top left.
struct Frame {
  int width = 0, height = 0;
  std::vector<std::uint32_t> pixels;
};

constexpr int TextCellWidth = 9;
constexpr int TextCellHeight = 16;
constexpr int TextFrameWidth = ScreenColumns * TextCellWidth;  // 720
constexpr int TextFrameHeight = ScreenRows * TextCellHeight;   // 400

// The sixteen colours of the text attributes.
constexpr std::array<std::uint32_t, 16> TextPalette = {
    0x000000, 0x0000AA, 0x00AA00, 0x00AAAA, 0xAA0000, 0xAA00AA, 0xAA5500, 0xAAAAAA,
    0x555555, 0x5555FF, 0x55FF55, 0x55FFFF, 0xFF5555, 0xFF55FF, 0xFFFF55, 0xFFFFFF,
};

Frame RenderTextFrame(const TextScreenModel& screen, BlinkPhase blink);

// A rectangle of text cells, counted from 0 at the top left.
struct CellRect {
  int row = 0, column = 0, rows = 0, columns = 0;
  bool Empty() const { return rows <= 0 || columns <= 0; }
  bool operator==(const CellRect&) const = default;
};
// The smallest rectangle holding the rectangle and the cell.
CellRect WithCell(const CellRect& cells, int row, int column);
// Draws the cells again into a frame RenderTextFrame made, as it would draw them now: a
// changed cell costs its own pixels, not the frame's.
void RedrawTextCells(Frame& frame, const TextScreenModel& screen, BlinkPhase blink, const CellRect& cells);
// The planes through the palette registers and the colour registers, whatever the mode.
Frame RenderPictureFrame(const VgaPlanes& planes);

}  // namespace almanor
