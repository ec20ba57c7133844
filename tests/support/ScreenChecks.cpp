/*
 * Reads characters and attributes out of a row-by-row copy of the screen's cells, and builds and
 * writes images that fill the whole screen.
 */
#include "tests/support/ScreenChecks.h"

namespace almanor::testing {

namespace {
CellWord CellIn(const TextScreenModel::Cells& cells, int row, int column) {
  // Row 1, column 1 is index 0, and row 2, column 1 is index ScreenColumns.
  return cells[static_cast<std::size_t>((row - 1) * ScreenColumns + column - 1)];
}
}  // namespace

std::string TextIn(const TextScreenModel::Cells& cells, int row, int column, int length) {
  std::string text;
  // Stops at the right edge instead of running on into the next row, so the text may be shorter
  // than asked.
  for (int c = column; c < column + length && c <= ScreenColumns; ++c)
    text += static_cast<char>(CellCharacter(CellIn(cells, row, c)));
  return text;
}

std::string RowIn(const TextScreenModel::Cells& cells, int row) {
  return TextIn(cells, row, 1, ScreenColumns);
}

std::uint8_t AttributeIn(const TextScreenModel::Cells& cells, int row, int column) {
  return CellAttribute(CellIn(cells, row, column));
}

bool AtMainMenu(const HeadlessPlatform& platform) {
  return platform.Text(6, 32, static_cast<int>(MenuTitle.size())) == MenuTitle;
}

ScreenImage NumberedImage() {
  ScreenImage image{};
  // Characters repeat every 26 cells and attributes every 128, so a pair comes back only after
  // 1664 cells; cell 26 is 'A' again, but with attribute 26.
  for (int i = 0; i < ScreenRows * ScreenColumns; ++i)
    image[i] = MakeCell(static_cast<std::uint8_t>('A' + i % 26), static_cast<std::uint8_t>(i % 128));
  return image;
}

void FillScreen(HeadlessPlatform& platform, const ScreenImage& image) {
  for (int i = 0; i < ScreenRows * ScreenColumns; ++i)
    platform.screen.WriteCell(i / ScreenColumns + 1, i % ScreenColumns + 1, image[i]);
}

}  // namespace almanor::testing
