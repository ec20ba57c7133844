/*
 * Writes the notice into the last row of a cell array, padded with spaces or cut at the row's end.
 */
#include "platform/model/StatusNotice.h"

namespace almanor {

namespace {
constexpr std::uint8_t StatusNoticeAttribute = 0x70;
}  // namespace

// The cells change in place, so what the program drew there remains only in another copy.
void OverlayStatusNotice(TextScreenModel::Cells& cells, std::string_view text) {
  CellWord* row = &cells[(ScreenRows - 1) * ScreenColumns];
  for (int column = 0; column < ScreenColumns; ++column) {
    const std::size_t i = static_cast<std::size_t>(column);
    row[column] = MakeCell(i < text.size() ? static_cast<std::uint8_t>(text[i]) : ' ', StatusNoticeAttribute);
  }
}

}  // namespace almanor
