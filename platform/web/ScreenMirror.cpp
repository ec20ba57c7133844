#include "platform/web/ScreenMirror.h"

#include "platform/model/CodePage437.h"

namespace almanor {

namespace {

constexpr char32_t Blank = U' ';

void DropTrailingBlanks(std::string& line) { line.erase(line.find_last_not_of(' ') + 1); }

}  // namespace

ScreenLines TextScreenLines(const TextScreenModel& screen) {
  ScreenLines lines;
  const auto& cells = screen.AllCells();
  for (int row = 0; row < ScreenRows; ++row) {
    std::string line;
    for (int column = 0; column < ScreenColumns; ++column)
      AppendUtf8(line, CodePage437ToUnicode(CellCharacter(cells[row * ScreenColumns + column])));
    DropTrailingBlanks(line);
    lines.push_back(std::move(line));
  }
  return lines;
}

ScreenLines PictureCaptionLines(const VgaPlanes& planes) {
  ScreenLines lines;
  for (int row = 1; row <= GraphicsTextRows; ++row) {
    std::string line;
    for (int column = 1; column <= GraphicsTextColumns; ++column) {
      const auto cell = planes.TextAt(row, column);
      AppendUtf8(line, cell ? CodePage437ToUnicode(cell->character) : Blank);
    }
    DropTrailingBlanks(line);
    if (!line.empty()) lines.push_back(std::move(line));
  }
  return lines;
}

}  // namespace almanor
