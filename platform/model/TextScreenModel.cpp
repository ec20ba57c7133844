/*
 * Keeps the text console's cells, cursor and current colours in memory, and raises the generation
 * after each change so that a display knows to redraw. Printing writes at the cursor in the
 * current colours; ReadCell and WriteCell address cells directly and leave the cursor alone.
 * Positions off the screen are ignored.
 */
#include "platform/model/TextScreenModel.h"

namespace almanor {

namespace {
constexpr std::uint8_t Blank = ' ';
constexpr int ZoneWidth = 14;
}  // namespace

TextScreenModel::TextScreenModel() { cells_.fill(MakeCell(Blank, 7)); }

bool TextScreenModel::OnScreen(int row, int column) {
  return row >= 1 && row <= ScreenRows && column >= 1 && column <= ScreenColumns;
}

// Foregrounds run to 31, and their bit of 16 becomes the blink bit: foreground 20 on background 1
// gives 0x04 | 0x10 | 0x80 = 0x94.
std::uint8_t TextScreenModel::CurrentAttribute() const {
  return static_cast<std::uint8_t>((foreground_ & 0x0F) | ((background_ & 0x07) << 4) |
                                   ((foreground_ & 0x10) << 3));
}

void TextScreenModel::SelectTextMode() {
  foreground_ = 7;
  background_ = 0;
  cells_.fill(MakeCell(Blank, 7));
  cursor_ = {};
  cursorVisible_ = true;
  cursorShape_ = CursorShape::Underline;
  Changed();
}

// A colour not given stays as it was, and one out of range is cut to its low bits. Cells already
// on the screen keep their attributes.
void TextScreenModel::SelectColours(std::optional<int> foreground, std::optional<int> background) {
  if (foreground) foreground_ = *foreground & 0x1F;
  if (background) background_ = *background & 0x07;
  Changed();
}

void TextScreenModel::ClearScreen() {
  cells_.fill(MakeCell(Blank, CurrentAttribute()));
  cursor_ = {};
  Changed();
}

void TextScreenModel::PlaceCursor(int row, int column) {
  if (!OnScreen(row, column)) return;
  cursor_ = {row, column};
  Changed();
}

void TextScreenModel::SetCursorVisible(bool visible) {
  cursorVisible_ = visible;
  Changed();
}

void TextScreenModel::SetCursorShape(CursorShape shape) {
  cursorShape_ = shape;
  Changed();
}

void TextScreenModel::Print(std::string_view text, bool endLine) {
  const std::uint8_t attribute = CurrentAttribute();
  for (char c : text) {
    if (cursor_.row > ScreenRows) break;
    cells_[Index(cursor_.row, cursor_.column)] = MakeCell(static_cast<std::uint8_t>(c), attribute);
    // In the last cell of the last row neither branch moves the cursor, so further characters
    // overwrite that cell; nothing scrolls.
    if (cursor_.column < ScreenColumns) {
      ++cursor_.column;
    } else if (cursor_.row < ScreenRows) {
      cursor_ = {cursor_.row + 1, 1};
    }
  }
  // A text that just filled its row has wrapped already, and this moves it down one row more.
  if (endLine && cursor_.row < ScreenRows) cursor_ = {cursor_.row + 1, 1};
  else if (endLine) cursor_.column = 1;
  Changed();
}

void TextScreenModel::PrintZone() {
  // Zones start at columns 1, 15, 29 and so on: column 20 gives (19 / 14 + 1) * 14 + 1 = 29. From
  // column 71 the next would be 85, so the cursor wraps.
  const int next = ((cursor_.column - 1) / ZoneWidth + 1) * ZoneWidth + 1;
  if (next <= ScreenColumns) {
    cursor_.column = next;
  } else if (cursor_.row < ScreenRows) {
    cursor_ = {cursor_.row + 1, 1};
  }
  Changed();
}

void TextScreenModel::CountAccess() const {
  if (retraceWait_) ++retraceWaits_;
}

CellWord TextScreenModel::ReadCell(int row, int column) const {
  if (!OnScreen(row, column)) return 0;
  CountAccess();
  return cells_[Index(row, column)];
}

void TextScreenModel::WriteCell(int row, int column, CellWord cell) {
  if (!OnScreen(row, column)) return;
  CountAccess();
  cells_[Index(row, column)] = cell;
  Changed();
}

}  // namespace almanor
