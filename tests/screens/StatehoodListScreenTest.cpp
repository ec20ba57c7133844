/*
 * Checks the list of states by date of admission, cell by cell. Each test makes its own pair of
 * visits with '3'. The first visit is held against fixed text, colours and load count, the second
 * against the first, and the last test reads the image kept in the screen cache.
 */
#include <gtest/gtest.h>

#include <string>

#include "tests/screens/ListVisits.h"

namespace almanor {
namespace {

using testing::TwoVisits;
using testing::Visit;

constexpr std::string_view Question = testing::PrintQuestion;

TEST(StatehoodList, PositionsFollowTheOrderOfAdmission) {
  TwoVisits t('3');
  const Visit& v = t.first;
  const struct {
    int row, column;
    std::string entry;
  } cases[] = {{6, 3, " 1 - Delaware 1787"},        {6, 29, " 2 - Pennsylvania 1787"},
               {6, 55, " 3 - New Jersey 1787"},     {7, 55, " 6 - Massachusettes 1788"},
               {9, 29, "11 - North Carolina 1789"}, {9, 55, "12 - New York 1788"},
               {22, 3, "49 - Alaska 1958"},         {22, 29, "50 - Hawaii 1959"}};
  // Within an entry, offset 0 is the two-wide number, 3 the dash, 5 the first letter of the name
  // and the last cell the year's final digit.
  for (const auto& c : cases) {
    const int length = static_cast<int>(c.entry.size());
    EXPECT_EQ(t.Text(v, c.row, c.column, length), c.entry) << c.entry;
    EXPECT_EQ(t.Attribute(v, c.row, c.column), 15);
    EXPECT_EQ(t.Attribute(v, c.row, c.column + 3), 7);
    EXPECT_EQ(t.Attribute(v, c.row, c.column + 5), 14);
    EXPECT_EQ(t.Attribute(v, c.row, c.column + length - 1), 15) << "the year";
  }
  // " 6 - Massachusettes 1788" is 24 characters, so from column 55 it fills 55 to 78.
  EXPECT_EQ(t.Text(v, 7, 79, 2), "  ") << "the longest entry ends in column 78";
  // Rows 6 to 22 in three columns make 51 places for 50 states, which leaves the last one blank.
  EXPECT_EQ(t.Text(v, 22, 55, 20), std::string(20, ' '));
  const std::string heading = " States Sorted by Statehood Date ";
  EXPECT_EQ(t.Text(v, 5, 24, 33), heading);
  EXPECT_EQ(t.Attribute(v, 5, 24), 0x70);
  EXPECT_EQ(t.Attribute(v, 5, 23), 7);
  EXPECT_EQ(t.Text(v, 24, 16, 49), Question);
  EXPECT_EQ(v.loads, 1275);
}

TEST(StatehoodList, ASecondVisitShowsTheSameCellsWithoutLoading) {
  TwoVisits t('3');
  EXPECT_TRUE(t.first.cells == t.second.cells);
  EXPECT_EQ(t.second.loads, t.first.loads);
  EXPECT_TRUE(t.run.ctx.screenCache.statehoodListSlot.saved);
}

TEST(StatehoodList, TheSavedImageHoldsNoPrompt) {
  TwoVisits t('3');
  const ScreenImage& image = t.run.ctx.screenCache.statehoodListSlot.image;
  // Cells count from 0, so 23 * 80 is the start of row 24, where the first test finds the
  // question.
  for (int c = 0; c < 80; ++c) EXPECT_EQ(CellCharacter(image[23 * 80 + c]), ' ');
}

}  // namespace
}  // namespace almanor
