#include "platform/terminal/ScreenTexts.h"

#include "platform/model/CodePage437.h"
#include "platform/terminal/AsciiFallback.h"
#include "platform/terminal/ColourMapping.h"

namespace almanor {

namespace {

std::string SelectGraphicRendition(std::uint8_t attribute, bool sixteenColours) {
  const TerminalColours c = ColoursOf(attribute);
  std::string sgr = "\x1b[0";
  if (c.bright && !sixteenColours) sgr += ";1";
  if (c.blink) sgr += ";5";
  const int foregroundBase = c.bright && sixteenColours ? 90 : 30;
  sgr += ";" + std::to_string(foregroundBase + c.foreground) + ";" +
         std::to_string(40 + c.background) + "m";
  return sgr;
}

bool BlankOnBlack(CellWord cell) {
  const std::uint8_t ch = CellCharacter(cell);
  return (ch == ' ' || ch == 0 || ch == 255) && (CellAttribute(cell) & 0x70) == 0;
}

}  // namespace

std::string SizeNotice(int columns, int rows, bool utf8) {
  const std::string times = utf8 ? "\u00D7" : "x";
  return "Almanor needs a terminal of 80" + times + "25 or larger; this one is " +
         std::to_string(columns) + times + std::to_string(rows);
}

std::string PrintBack(const TextScreenModel::Cells& cells, int rowCount, bool utf8,
                      bool sixteenColours) {
  std::string out;
  for (int row = 0; row < rowCount; ++row) {
    const CellWord* line = &cells[row * ScreenColumns];
    int length = ScreenColumns;
    while (length > 0 && BlankOnBlack(line[length - 1])) --length;
    int attribute = -1;
    for (int column = 0; column < length; ++column) {
      if (CellAttribute(line[column]) != attribute) {
        attribute = CellAttribute(line[column]);
        out += SelectGraphicRendition(static_cast<std::uint8_t>(attribute), sixteenColours);
      }
      const std::uint8_t ch = CellCharacter(line[column]);
      if (utf8) AppendUtf8(out, CodePage437ToUnicode(ch));
      else out.push_back(AsciiLookalike(ch));
    }
    out += "\x1b[0m\r\n";
  }
  return out;
}

}  // namespace almanor
