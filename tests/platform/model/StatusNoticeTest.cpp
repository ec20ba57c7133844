// The platform's notice over the status row.

#include "platform/model/StatusNotice.h"

#include <gtest/gtest.h>

namespace almanor {
namespace {

TEST(StatusNotice, CoversTheWholeStatusRow) {
  TextScreenModel screen;
  screen.PlaceCursor(25, 70);
  screen.Print("CAP NUM", false);
  TextScreenModel::Cells cells = screen.AllCells();
  OverlayStatusNotice(cells, "Print job 2 could not be kept: disk full");
  // Cells run row by row from 0, so 24 * 80 is row 25, column 1; 0x70 is black on light grey.
  EXPECT_EQ(cells[24 * 80], MakeCell('P', 0x70));
  // Index 69 is column 70, where CAP NUM began; the notice's 40 characters end before it, so
  // blanks must fill the rest.
  EXPECT_EQ(cells[24 * 80 + 69], MakeCell(' ', 0x70)) << "the indicators are covered";
  EXPECT_EQ(cells[24 * 80 + 79], MakeCell(' ', 0x70));
  EXPECT_EQ(cells[23 * 80], screen.AllCells()[23 * 80]) << "row 24 untouched";
  OverlayStatusNotice(cells, std::string(100, 'x'));
  EXPECT_EQ(cells[24 * 80 + 79], MakeCell('x', 0x70)) << "cut at the row's end";
}

}  // namespace
}  // namespace almanor
