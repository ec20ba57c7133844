/*
 * Draws a box on the console from single characters, each piece placed by its own cursor move.
 */
#include "printer/PlainFrame.h"

#include <string>
#include <string_view>

namespace almanor {

namespace {
void WriteAt(TextConsole& console, int row, int column, std::string_view text) {
  console.PlaceCursor(row, column);
  console.Print(text, false);
}
}  // namespace

void PlainFrame(TextConsole& console, int left, int right, int top, int bottom) {
  // The corners take a column each, so columns 1 and 80 leave 78 dashes. Right must exceed left,
  // or the length would go negative before the cast.
  const std::string edge(static_cast<std::size_t>(right - left - 1), '-');
  WriteAt(console, top, left, "*");
  WriteAt(console, top, left + 1, edge);
  WriteAt(console, top, right, "*");
  for (int row = top + 1; row < bottom; ++row) {
    WriteAt(console, row, left, "|");
    WriteAt(console, row, right, "|");
  }
  WriteAt(console, bottom, left, "*");
  WriteAt(console, bottom, left + 1, edge);
  WriteAt(console, bottom, right, "*");
}

}  // namespace almanor
