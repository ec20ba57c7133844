#include "kit/ScreenKit.h"

#include <algorithm>
#include <array>
#include <string>

namespace almanor {

namespace {

constexpr std::uint8_t KeepAttribute = 255;
constexpr std::uint8_t NormalAttribute = 7;
constexpr int PromptRow = 23;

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
      const auto v = static_cast<std::uint8_t>(style);
      return {v, v, v, v, v, v};
    }
  }
}

void WriteCharacter(TextConsole& console, int row, int column, std::uint8_t ch, int attribute) {
  const std::uint8_t attr = attribute == KeepAttribute
                                ? CellAttribute(console.ReadCell(row, column))
                                : static_cast<std::uint8_t>(attribute);
  console.WriteCell(row, column, MakeCell(ch, attr));
}

}  // namespace

void ScreenFrame(ProgramContext& ctx) {
  TextConsole& console = ctx.platform.console;
  console.SelectColours(7, 0);
  console.ClearScreen();
  DrawBox(ctx, 1, 1, 4, 79, 1, 14);
  console.SelectColours(15, 0);
  CentredLine(ctx, 2, ctx.texts.programTitle);
  CentredLine(ctx, 3, "by " + ctx.texts.makerName + " - " + ctx.texts.noticeLine);
}

int CentredColumn(std::string_view text) {
  const int length = static_cast<int>(text.size());
  if (length % 2 == 0) return 40 - length / 2;
  const int half = (length - 1) / 2;
  return half % 2 == 0 ? 40 - half : 39 - half;
}

int CentredLine(ProgramContext& ctx, int row, std::string_view text) {
  const int column = CentredColumn(text);
  if (row > 0) {
    ctx.platform.console.PlaceCursor(row, std::max(column, 1));
    ctx.platform.console.Print(text, true);
  }
  return column;
}

void ClearRow(ProgramContext& ctx, int row) {
  ctx.platform.console.PlaceCursor(row, 1);
  DirectWrite(ctx, std::string(ScreenColumns, ' '), NormalAttribute);
}

void ClearPromptRow(ProgramContext& ctx) { ClearRow(ctx, PromptRow); }

void ClearBody(ProgramContext& ctx) {
  ctx.platform.console.SelectColours(7, 0);
  ctx.platform.console.PlaceCursor(5, 1);
  DirectWrite(ctx, std::string(20 * ScreenColumns, ' '), NormalAttribute);
}

void DrawBox(ProgramContext& ctx, int top, int left, int bottom, int right, int style, int attribute) {
  TextConsole& console = ctx.platform.console;
  const LineCharacters box = BoxCharacters(style);
  WriteCharacter(console, top, left, box.topLeft, attribute);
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

void DirectWrite(ProgramContext& ctx, std::string_view text, std::uint8_t attribute) {
  TextConsole& console = ctx.platform.console;
  const CursorPosition start = console.Cursor();
  int cell = (start.row - 1) * ScreenColumns + (start.column - 1);
  for (char c : text) {
    if (cell >= ScreenRows * ScreenColumns) break;
    WriteCharacter(console, cell / ScreenColumns + 1, cell % ScreenColumns + 1,
                   static_cast<std::uint8_t>(c), attribute);
    ++cell;
  }
}

}  // namespace almanor
