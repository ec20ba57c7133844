/*
 * Scans the cells at most twice: from the bottom row up for a '?', then, only when there is none,
 * from the top row down for a cell in reverse video. Each scan stops at its first match.
 */
#include "platform/model/ReadingFocus.h"

namespace almanor {

namespace {

// Black on light grey, whether blinking or not.
constexpr std::uint8_t ReverseVideo = 0x70;
constexpr std::uint8_t BlinkBit = 0x80;

CellWord At(const TextScreenModel::Cells& cells, int row, int column) {
  return cells[static_cast<std::size_t>((row - 1) * ScreenColumns + (column - 1))];
}

// In code page 437 the codes 0 and 0xFF show nothing, so they count as spaces do.
bool Blank(std::uint8_t character) { return character == 0 || character == ' ' || character == 0xFF; }

std::optional<CursorPosition> Question(const TextScreenModel::Cells& cells) {
  for (int row = ScreenRows; row >= 1; --row) {
    std::optional<int> first;
    for (int column = 1; column <= ScreenColumns; ++column) {
      const std::uint8_t character = CellCharacter(At(cells, row, column));
      if (!first && !Blank(character)) first = column;
      // `first` is set by now, since '?' is not blank itself: a row holding only "  ?" gives
      // column 3.
      if (character == '?') return CursorPosition{row, *first};
    }
  }
  return std::nullopt;
}

std::optional<CursorPosition> Highlight(const TextScreenModel::Cells& cells) {
  for (int row = 1; row <= ScreenRows; ++row)
    for (int column = 1; column <= ScreenColumns; ++column)
      if ((CellAttribute(At(cells, row, column)) & ~BlinkBit) == ReverseVideo) return CursorPosition{row, column};
  return std::nullopt;
}

}  // namespace

std::optional<CursorPosition> ReadingFocus(const TextScreenModel::Cells& cells) {
  if (const auto question = Question(cells)) return question;
  return Highlight(cells);
}

}  // namespace almanor
