/*
 * Turns PC text cells into the glyph and pen a terminal shows, and compares such cells by their
 * visible result, so that differences nobody could see need no redrawing.
 */
#include "platform/terminal/TerminalCells.h"

#include "platform/model/CodePage437.h"
#include "platform/terminal/AsciiFallback.h"

namespace almanor {

namespace {
constexpr std::uint8_t NonBreakingSpace = 0xFF;
}  // namespace

bool IsBlank(const TerminalCell& cell) { return cell.glyph == Glyph{}; }

bool SameLook(const TerminalCell& a, const TerminalCell& b) {
  if (IsBlank(a) && IsBlank(b)) return a.pen.background == b.pen.background && a.pen.reverse == b.pen.reverse;
  return a == b;
}

Glyph GlyphOf(std::uint8_t character, bool utf8) {
  // All three become the default glyph, which is the one IsBlank tests for; a fourth blank
  // character would have to be added here.
  if (character == 0 || character == ' ' || character == NonBreakingSpace) return {};
  if (utf8) return {CodePage437ToUnicode(character), 0};
  return {static_cast<char32_t>(AsciiLookalike(character)), LineDrawingKey(character)};
}

CellGrid TerminalCellsOf(const TextScreenModel::Cells& cells, ColourDepth depth, bool utf8) {
  CellGrid grid(ScreenColumns, ScreenRows, {});
  for (std::size_t i = 0; i < cells.size(); ++i)
    grid.cells[i] = {GlyphOf(CellCharacter(cells[i]), utf8), PenOf(CellAttribute(cells[i]), depth)};
  return grid;
}

}  // namespace almanor
