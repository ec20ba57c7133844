#pragma once
// What one terminal cell shows, and a rectangle of such cells at the terminal's top-left:
// the form in which the text screen and a symbols picture reach the terminal.

#include <cstdint>
#include <vector>

#include "platform/model/TextScreenModel.h"
#include "platform/terminal/ColourMapping.h"

namespace almanor {

struct Glyph {
  char32_t code = U' ';     // what the cell shows; ASCII outside UTF-8
  char lineDrawingKey = 0;  // outside UTF-8: the line-drawing set's letter, where it has one
  bool operator==(const Glyph&) const = default;
};

struct TerminalCell {
  Glyph glyph;
  Pen pen;
  bool operator==(const TerminalCell&) const = default;
};

// A blank shows only its background: two blanks on the same background look the same
// whatever their foregrounds.
bool IsBlank(const TerminalCell& cell);
bool SameLook(const TerminalCell& a, const TerminalCell& b);

struct CellGrid {
  int columns = 0;
  int rows = 0;
  std::vector<TerminalCell> cells;  // row after row

  CellGrid() = default;
  CellGrid(int columnCount, int rowCount, const TerminalCell& fill)
      : columns(columnCount), rows(rowCount), cells(static_cast<std::size_t>(columnCount * rowCount), fill) {}
  TerminalCell& At(int row, int column) { return cells[static_cast<std::size_t>(row * columns + column)]; }
  const TerminalCell& At(int row, int column) const {
    return cells[static_cast<std::size_t>(row * columns + column)];
  }
};

// A code page 437 character: itself in UTF-8, else the line-drawing set or a look-alike.
Glyph GlyphOf(std::uint8_t character, bool utf8);
// The PC text cells as the terminal shows them.
CellGrid TerminalCellsOf(const TextScreenModel::Cells& cells, ColourDepth depth, bool utf8);

}  // namespace almanor
