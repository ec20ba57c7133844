/*
 * Draws the screen models into rows of 32-bit pixels. Text is drawn cell by cell, each line taking
 * its bits from the font and its colours from the attribute and blink phase, and the cursor goes
 * on top last, so drawing its cell again without it restores the character. Pictures merge the
 * four planes into pixel values and look those up in a table of colours worked out once per frame.
 */
#include "platform/model/VgaFrame.h"

#include <algorithm>

#include "platform/model/Font8x16.h"

namespace almanor {

namespace {

// Glyphs are one pixel narrower than their cells; DrawCellLine fills the ninth column itself.
constexpr int GlyphWidth = 8;
constexpr int UnderlineLines = 2;
// Characters whose eighth column carries on into the ninth, so that lines join.
constexpr std::uint8_t FirstLineCharacter = 0xC0, LastLineCharacter = 0xDF;

// For each byte of a glyph line, all ones where a pixel is set: colours are then chosen
// without branches, a loop the compiler turns into vector instructions.
constexpr auto GlyphLineMasks = [] {
  std::array<std::array<std::uint32_t, GlyphWidth>, 256> masks{};
  // The highest bit is the leftmost pixel: 0x81 sets entries 0 and 7.
  for (unsigned bits = 0; bits < 256; ++bits)
    for (int x = 0; x < GlyphWidth; ++x) masks[bits][x] = (bits << x) & 0x80 ? 0xFFFFFFFF : 0;
  return masks;
}();

struct CellColours {
  std::uint32_t foreground, background;
};

// Bit 7 means blinking, which leaves three bits for the background: 0x94 is a blinking red on
// blue. A character in its off phase is drawn in its background colour.
CellColours ColoursOf(std::uint8_t attribute, BlinkPhase blink) {
  const std::uint32_t background = TextPalette[(attribute >> 4) & 0x07];
  const bool hidden = (attribute & BlinkAttributeBit) && !blink.charactersOn;
  return {hidden ? background : TextPalette[attribute & 0x0F], background};
}

void DrawCellLine(std::uint32_t* out, CellWord cell, int line, BlinkPhase blink) {
  const std::uint8_t character = CellCharacter(cell);
  const CellColours colours = ColoursOf(CellAttribute(cell), blink);
  const std::uint8_t bits = CodePage437Font[character * TextCellHeight + line];
  // Xor-ing this into the background gives the foreground where the mask is all ones, and leaves
  // the background where it is zero.
  const std::uint32_t difference = colours.foreground ^ colours.background;
  const auto& masks = GlyphLineMasks[bits];
  for (int x = 0; x < GlyphWidth; ++x) out[x] = colours.background ^ (difference & masks[x]);
  const bool joins = character >= FirstLineCharacter && character <= LastLineCharacter;
  out[GlyphWidth] = joins ? out[GlyphWidth - 1] : colours.background;
}

// The position is used as an index without a check; RedrawTextCells first makes sure that it lies
// in the cells it draws. The cursor has the cell's foreground even while the character is blinked
// off.
void DrawCursor(Frame& frame, const TextScreenModel& screen) {
  const CursorPosition at = screen.Cursor();
  const CellWord cell = screen.AllCells()[(at.row - 1) * ScreenColumns + (at.column - 1)];
  const std::uint32_t colour = TextPalette[CellAttribute(cell) & 0x0F];
  const int firstLine = screen.CursorShapeNow() == CursorShape::Block ? 0 : TextCellHeight - UnderlineLines;
  for (int line = firstLine; line < TextCellHeight; ++line) {
    std::uint32_t* out =
        &frame.pixels[((at.row - 1) * TextCellHeight + line) * TextFrameWidth + (at.column - 1) * TextCellWidth];
    std::fill(out, out + TextCellWidth, colour);
  }
}

// Cursor positions count from 1 but cell rectangles from 0.
bool Holds(const CellRect& cells, CursorPosition at) {
  const int row = at.row - 1, column = at.column - 1;
  return row >= cells.row && row < cells.row + cells.rows && column >= cells.column &&
         column < cells.column + cells.columns;
}

// Each bit of a plane byte moved to the lowest bit of its own nibble: the four planes'
// spreads, shifted by plane and or-ed, give eight pixel values at once.
constexpr std::array<std::uint32_t, 256> NibbleSpread = [] {
  std::array<std::uint32_t, 256> spread{};
  // Bit n moves to bit 4n, so 0x81 becomes 0x10000001.
  for (unsigned byte = 0; byte < 256; ++byte)
    for (int bit = 0; bit < 8; ++bit) spread[byte] |= ((byte >> bit) & 1u) << (4 * bit);
  return spread;
}();

// Adding 31 rounds to the nearest level: 42 gives (10710 + 31) / 63 = 170, or 0xAA, and 21 gives
// 85, or 0x55.
std::uint8_t EightBitLevel(std::uint8_t sixBits) { return static_cast<std::uint8_t>((sixBits * 255 + 31) / 63); }

std::uint32_t ColourOf(Rgb6 colour) {
  return EightBitLevel(colour.red) << 16 | EightBitLevel(colour.green) << 8 | EightBitLevel(colour.blue);
}

}  // namespace

Frame RenderTextFrame(const TextScreenModel& screen, BlinkPhase blink) {
  Frame frame{TextFrameWidth, TextFrameHeight, std::vector<std::uint32_t>(TextFrameWidth * TextFrameHeight)};
  // Full frames use the same drawing as partial ones, so the two cannot come to differ.
  RedrawTextCells(frame, screen, blink, {0, 0, ScreenRows, ScreenColumns});
  return frame;
}

CellRect WithCell(const CellRect& cells, int row, int column) {
  // An empty rectangle's corner must not count, or the result would reach back to it.
  if (cells.Empty()) return {row, column, 1, 1};
  const int top = std::min(cells.row, row), left = std::min(cells.column, column);
  const int bottom = std::max(cells.row + cells.rows, row + 1), right = std::max(cells.column + cells.columns, column + 1);
  return {top, left, bottom - top, right - left};
}

// The rectangle is not clipped and must lie within the screen. Nothing outside it is touched, so
// after a cursor move both the old and the new cell need drawing.
void RedrawTextCells(Frame& frame, const TextScreenModel& screen, BlinkPhase blink, const CellRect& cells) {
  const auto& all = screen.AllCells();
  for (int row = cells.row; row < cells.row + cells.rows; ++row)
    for (int line = 0; line < TextCellHeight; ++line) {
      std::uint32_t* out = &frame.pixels[(row * TextCellHeight + line) * TextFrameWidth + cells.column * TextCellWidth];
      for (int column = cells.column; column < cells.column + cells.columns; ++column, out += TextCellWidth)
        DrawCellLine(out, all[row * ScreenColumns + column], line, blink);
    }
  if (screen.CursorVisible() && blink.cursorOn && Holds(cells, screen.Cursor())) DrawCursor(frame, screen);
}

Frame RenderPictureFrame(const VgaPlanes& planes) {
  std::array<std::uint32_t, 16> colours{};
  // A pixel value selects a palette register, whose content selects the DAC colour.
  for (int value = 0; value < 16; ++value) colours[value] = ColourOf(planes.Dac(planes.PaletteRegister(value)));
  Frame frame{GraphicsWidth, GraphicsHeight, std::vector<std::uint32_t>(GraphicsWidth * GraphicsHeight)};
  std::uint32_t* out = frame.pixels.data();
  // One output pointer runs through the whole frame, which relies on PlaneBytes times 8 being its
  // pixel count.
  for (std::uint32_t offset = 0; offset < PlaneBytes; ++offset) {
    std::uint32_t values = 0;
    for (int plane = 0; plane < 4; ++plane) values |= NibbleSpread[planes.PlaneByte(plane, offset)] << plane;
    // The leftmost pixel is in the top nibble: 0x80 in planes 0 and 2 alone makes that nibble 5.
    for (int pixel = 0; pixel < 8; ++pixel) *out++ = colours[(values >> (4 * (7 - pixel))) & 0x0F];
  }
  return frame;
}

}  // namespace almanor
