/*
 * Paints text into the 640x480 bit planes one 8-pixel-wide cell at a time. DrawGraphicsText sets
 * the plane and write registers once for the whole string, PaintCell turns a cell number into byte
 * offsets, and PaintBits does each masked write. The registers are put back at the end, because
 * later byte writes depend on them.
 */
#include "pictures/GraphicsText.h"

namespace almanor {

namespace {

constexpr std::uint8_t AllPlanes = 0x0F;
constexpr int CellsPerRow = GraphicsWidth / 8;

// Write mode 2: every pixel the mask lets through takes the colour.
void PaintBits(GraphicsDisplay& display, std::uint32_t offset, std::uint8_t mask, std::uint8_t colour) {
  display.SetBitMask(mask);
  // The read loads the latches, which supply the pixels that the mask shuts out; without it they
  // would take stale data.
  display.ReadByte(offset);
  display.WriteByte(offset, colour);
}

// Cells off the screen are not drawn.
void PaintCell(GraphicsDisplay& display, long cell, std::uint8_t character, std::uint8_t foreground,
               std::uint8_t background) {
  const int height = display.CharacterHeight();
  if (cell < 0 || cell >= static_cast<long>(CellsPerRow) * (GraphicsHeight / height)) return;
  const std::uint8_t* glyph = display.Glyph(character);
  const auto top = static_cast<std::uint32_t>(cell / CellsPerRow * height);
  for (int line = 0; line < height; ++line) {
    // With 16-line characters, row 2 column 1 is cell 80: top is 16 and the first offset 1280.
    const std::uint32_t offset = (top + line) * PlaneBytesPerLine + cell % CellsPerRow;
    PaintBits(display, offset, 0xFF, background);
    // Must follow the background write, whose pixels survive wherever the glyph bit is 0.
    PaintBits(display, offset, glyph[line], foreground);
  }
  display.NoteGraphicsText(static_cast<int>(cell / CellsPerRow) + 1, static_cast<int>(cell % CellsPerRow) + 1,
                           character, foreground, background);
}

}  // namespace

void DrawGraphicsText(ProgramContext& ctx, std::int16_t row, std::int16_t column, std::string_view text,
                      std::uint16_t colours) {
  if (text.empty()) return;
  GraphicsDisplay& display = ctx.platform.graphics;
  const auto foreground = static_cast<std::uint8_t>(colours & 0x0F);
  // Colours 0x010F give foreground 15 on background 1.
  const auto background = static_cast<std::uint8_t>((colours >> 8) & 0x0F);
  display.SetPlaneEnable(AllPlanes);
  display.SetEnableSetReset(0);
  display.SetFunction(LogicalFunction::Replace);
  display.SetWriteMode(2);
  // Cells run on from the end of one row to column 1 of the next.
  long cell = (row - 1L) * CellsPerRow + (column - 1L);
  for (char c : text) PaintCell(display, cell++, static_cast<std::uint8_t>(c), foreground, background);
  display.SetWriteMode(0);
  display.SetFunction(LogicalFunction::Replace);
  display.SetBitMask(0xFF);
  display.SetColourDontCare(AllPlanes);
  display.SetEnableSetReset(0);
}

}  // namespace almanor
