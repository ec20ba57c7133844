/*
 * Checks how the 25 by 80 text screen moves its cursor and guards its edges. Rows and columns
 * count from 1, and text printed or cells written at the edges must neither scroll the screen nor
 * land elsewhere on it.
 */
#include "platform/model/TextScreenModel.h"

#include <gtest/gtest.h>

namespace almanor {
namespace {

TEST(TextScreenModel, PrintMovesCursorAndEndsLines) {
  TextScreenModel s;
  s.SelectColours(14, 0);
  s.PlaceCursor(3, 10);
  s.Print("abc", false);
  EXPECT_EQ(s.Cursor(), (CursorPosition{3, 13}));
  EXPECT_EQ(CellCharacter(s.ReadCell(3, 10)), 'a');
  EXPECT_EQ(CellAttribute(s.ReadCell(3, 12)), 14);
  s.Print("", true);
  EXPECT_EQ(s.Cursor(), (CursorPosition{4, 1}));
}

TEST(TextScreenModel, NeverWritesOffTheScreenOrScrolls) {
  TextScreenModel s;
  s.PlaceCursor(25, 79);
  s.Print("xyz", true);
  // The cursor stays in the last column: x goes to 79, y to 80, and z then replaces y.
  EXPECT_EQ(CellCharacter(s.ReadCell(25, 79)), 'x');
  EXPECT_EQ(CellCharacter(s.ReadCell(25, 80)), 'z');
  EXPECT_EQ(CellCharacter(s.ReadCell(1, 1)), ' ');
  s.WriteCell(0, 1, MakeCell('!', 7));
  s.WriteCell(26, 1, MakeCell('!', 7));
  s.WriteCell(1, 81, MakeCell('!', 7));
  s.PlaceCursor(30, 90);
  // A place off the screen is not clamped, which would give 25,80.
  EXPECT_EQ(s.Cursor(), (CursorPosition{25, 1}));
  for (CellWord cell : s.AllCells()) EXPECT_NE(CellCharacter(cell), '!');
  EXPECT_EQ(s.ReadCell(0, 0), 0);
}

TEST(TextScreenModel, PrintZonesAreFourteenColumnsApart) {
  TextScreenModel s;
  // Zones begin at columns 1, 15, 29, 43, 57 and 71; from 77 none is left in the row.
  const int cases[][2] = {{1, 15}, {5, 15}, {15, 29}, {50, 57}, {60, 71}};
  for (auto [from, to] : cases) {
    s.PlaceCursor(6, from);
    s.PrintZone();
    EXPECT_EQ(s.Cursor(), (CursorPosition{6, to})) << "from column " << from;
  }
  s.PlaceCursor(6, 77);
  s.PrintZone();
  EXPECT_EQ(s.Cursor(), (CursorPosition{7, 1}));
}

}  // namespace
}  // namespace almanor
