/*
 * Draws the parts of a text screen: the header frame, centred lines, boxes and cleared areas.
 * Boxes and cleared areas are written cell by cell through WriteCharacter with an explicit
 * attribute, while centred lines are printed at the cursor in the colours selected at the time.
 * Rows and columns count from 1, and the centring arithmetic is built around column 40.
 */
#include "kit/ScreenKit.h"

#include <algorithm>
#include <array>
#include <string>

#include "kit/ColourRoles.h"

namespace almanor {

namespace {

constexpr int PromptRow = 23;
constexpr int HeaderBottom = 4, HeaderRight = 79;
constexpr int SingleLines = 1;

struct LineCharacters {
  std::uint8_t horizontal, vertical, topLeft, topRight, bottomLeft, bottomRight;
};

LineCharacters BoxCharacters(int style) {
  switch (style) {
    case 1: return {196, 179, 218, 191, 192, 217};
    case 2: return {205, 186, 201, 187, 200, 188};
    case 3: return {205, 179, 213, 184, 212, 190};
    case 4: return {196, 186, 214, 183, 211, 189};
    default: {
      // Only the low byte of the style is kept as the character.
      const auto v = static_cast<std::uint8_t>(style);
      return {v, v, v, v, v, v};
    }
  }
}

void WriteCharacter(TextConsole& console, int row, int column, std::uint8_t ch, std::uint8_t attribute) {
  // KeepAttributes is a marker and never reaches the screen: the cell's present attribute is read
  // back and only its character changes.
  const std::uint8_t attr = attribute == KeepAttributes
                                ? CellAttribute(console.ReadCell(row, column))
                                : attribute;
  console.WriteCell(row, column, MakeCell(ch, attr));
}

}  // namespace

void ScreenFrame(ProgramContext& ctx) {
  TextConsole& console = ctx.platform.console;
  SelectColours(console, colour::Normal);
  console.ClearScreen();
  DrawBox(console, 1, 1, HeaderBottom, HeaderRight, SingleLines, AttributeOf(colour::Fact));
  // These colours are still selected when the frame is done, so a caller printing next must choose
  // its own.
  SelectColours(console, colour::Emphasis);
  CentredLine(console, 2, ctx.texts.programTitle);
  CentredLine(console, 3, "by " + ctx.texts.makerName + " - " + ctx.texts.noticeLine);
}

int CentredColumn(std::string_view text) {
  const int length = static_cast<int>(text.size());
  // Ten characters start at column 35 and fill 35 to 44.
  if (length % 2 == 0) return 40 - length / 2;
  const int half = (length - 1) / 2;
  // Odd lengths have no exact middle, so the even column is taken: length 5 gives half 2 and
  // column 38, length 7 gives half 3 and column 36.
  return half % 2 == 0 ? 40 - half : 39 - half;
}

int CentredLine(TextConsole& console, int row, std::string_view text) {
  const int column = CentredColumn(text);
  if (row > 0) {
    // A text too long to centre is printed from column 1, yet the unclamped column is returned: 90
    // characters give -5.
    console.PlaceCursor(row, std::max(column, 1));
    console.Print(text, true);
  }
  return column;
}

void ClearRow(TextConsole& console, int row) {
  console.PlaceCursor(row, 1);
  DirectWrite(console, std::string(ScreenColumns, ' '), AttributeOf(colour::Normal));
}

void ClearPromptRow(TextConsole& console) { ClearRow(console, PromptRow); }

void ClearBody(TextConsole& console) {
  SelectColours(console, colour::Normal);
  console.PlaceCursor(5, 1);
  // Twenty rows from row 5 end at row 24, which spares the header box above and the status row
  // below. The cursor stays at the start of row 5, as DirectWrite does not move it.
  DirectWrite(console, std::string(20 * ScreenColumns, ' '), AttributeOf(colour::Normal));
}

void DrawBox(TextConsole& console, int top, int left, int bottom, int right, int style,
             std::uint8_t attribute) {
  const LineCharacters box = BoxCharacters(style);
  WriteCharacter(console, top, left, box.topLeft, attribute);
  // The edges stop short of both corners, which are written separately.
  for (int c = left + 1; c < right; ++c) WriteCharacter(console, top, c, box.horizontal, attribute);
  WriteCharacter(console, top, right, box.topRight, attribute);
  for (int r = top + 1; r < bottom; ++r) {
    WriteCharacter(console, r, left, box.vertical, attribute);
    WriteCharacter(console, r, right, box.vertical, attribute);
  }
  WriteCharacter(console, bottom, left, box.bottomLeft, attribute);
  for (int c = left + 1; c < right; ++c) WriteCharacter(console, bottom, c, box.horizontal, attribute);
  WriteCharacter(console, bottom, right, box.bottomRight, attribute);
}

void DirectWrite(TextConsole& console, std::string_view text, std::uint8_t attribute) {
  const CursorPosition start = console.Cursor();
  // Cells are numbered from 0 across the whole screen, so text passing the right edge goes on in
  // column 1 of the next row.
  int cell = (start.row - 1) * ScreenColumns + (start.column - 1);
  for (char c : text) {
    // Text beyond the last cell is dropped.
    if (cell >= ScreenRows * ScreenColumns) break;
    WriteCharacter(console, cell / ScreenColumns + 1, cell % ScreenColumns + 1,
                   static_cast<std::uint8_t>(c), attribute);
    ++cell;
  }
}

}  // namespace almanor
