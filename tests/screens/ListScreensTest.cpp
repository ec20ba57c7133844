/*
 * Runs the whole program from the main menu and checks the two list screens, by name and by
 * statehood date. Each test scripts its keys first and then starts the program, which plays them
 * until none are left. Hooks copy the cells and the running load count at each bottom prompt, so a
 * first visit that builds the list can be compared with a second one that takes it from the screen
 * cache.
 */
#include <gtest/gtest.h>

#include <string>

#include "tests/support/ProgramRun.h"
#include "tests/support/ScreenChecks.h"

namespace almanor {
namespace {

using testing::ProgramRun;

constexpr std::string_view Question = testing::PrintQuestion;

struct Visit {
  TextScreenModel::Cells cells{};
  long loads = 0;
};

// Chooses a menu entry twice and keeps the screen and the loads as each bottom prompt waits.
struct TwoVisits {
  ProgramRun run;
  HeadlessPlatform& p = run.platform;
  Visit first, second;

  // The loop only queues input; both visits are played by the single Start at the end. The hooks
  // hold this and pointers to the members, so the object must stay where it was constructed.
  explicit TwoVisits(char entry) {
    for (Visit* visit : {&first, &second}) {
      // The braces give a string of two characters. With parentheses the first argument would be a
      // count, and '2' would yield 50 carriage returns.
      run.keys.Type(std::string{entry, '\r'});
      // The pointer is captured by value because the hook runs after the loop variable is gone.
      run.keys.Then([this, visit] {
        visit->cells = p.Moment();
        visit->loads = run.ctx.stateLoads;
      });
      run.keys.Return();
    }
    run.Start();
  }
  std::string Text(const Visit& v, int row, int column, int length) const {
    return testing::TextIn(v.cells, row, column, length);
  }
  int Attribute(const Visit& v, int row, int column) const {
    return testing::AttributeIn(v.cells, row, column);
  }
};

TEST(NamesList, EntriesStandInThreeColumnsFromRow6) {
  TwoVisits t('2');
  const Visit& v = t.first;
  // Entries run across and then down, with columns 24 apart: entry 21 falls in row 6 + 20 / 3 =
  // 12, third column. Rows 6 to 22 give 51 places for 50 states, so the last place stays blank.
  const struct {
    int row, column;
    std::string entry;
  } cases[] = {{6, 5, "AK - Alaska"},          {6, 29, "AL - Alabama"},
               {6, 53, "AZ - Arizona"},        {12, 53, "MA - Massachusettes"},
               {16, 53, "NC - North Carolina"}, {22, 5, "WI - Wisconsin"},
               {22, 29, "WY - Wyoming"}};
  for (const auto& c : cases) {
    const int length = static_cast<int>(c.entry.size());
    EXPECT_EQ(t.Text(v, c.row, c.column, length + 1), c.entry + " ") << c.entry;
    EXPECT_EQ(t.Text(v, c.row, c.column - 1, 1), " ") << c.entry;
    EXPECT_EQ(t.Attribute(v, c.row, c.column), 15);
    EXPECT_EQ(t.Attribute(v, c.row, c.column + 2), 7);
    EXPECT_EQ(t.Attribute(v, c.row, c.column + 5), 14);
  }
  EXPECT_EQ(t.Text(v, 22, 53, 19), std::string(19, ' '));
  EXPECT_EQ(t.Text(v, 5, 1, 80), std::string(80, ' ')) << "no heading";
  EXPECT_EQ(t.Text(v, 24, 16, 49), Question);
  EXPECT_EQ(t.Text(v, 25, 1, 68), std::string(68, ' '));
  // One load for each of the 50 states.
  EXPECT_EQ(v.loads, 50);
}

TEST(NamesList, ASecondVisitShowsTheSameCellsWithoutLoading) {
  TwoVisits t('2');
  EXPECT_TRUE(t.first.cells == t.second.cells);
  EXPECT_EQ(t.second.loads, t.first.loads);
  EXPECT_TRUE(t.run.ctx.screenCache.namesListSlot.saved);
  EXPECT_TRUE(t.run.waitingForKey) << "back at the main menu";
  EXPECT_TRUE(testing::AtMainMenu(t.p));
}

TEST(StatehoodList, PositionsFollowTheOrderOfAdmission) {
  TwoVisits t('3');
  const Visit& v = t.first;
  // Here the columns are 26 apart. The sixth entry has 24 characters and starts in column 55, so
  // it ends in column 78.
  const struct {
    int row, column;
    std::string entry;
  } cases[] = {{6, 3, " 1 - Delaware 1787"},        {6, 29, " 2 - Pennsylvania 1787"},
               {6, 55, " 3 - New Jersey 1787"},     {7, 55, " 6 - Massachusettes 1788"},
               {9, 29, "11 - North Carolina 1789"}, {9, 55, "12 - New York 1788"},
               {22, 3, "49 - Alaska 1958"},         {22, 29, "50 - Hawaii 1959"}};
  for (const auto& c : cases) {
    const int length = static_cast<int>(c.entry.size());
    EXPECT_EQ(t.Text(v, c.row, c.column, length), c.entry) << c.entry;
    EXPECT_EQ(t.Attribute(v, c.row, c.column), 15);
    EXPECT_EQ(t.Attribute(v, c.row, c.column + 3), 7);
    EXPECT_EQ(t.Attribute(v, c.row, c.column + 5), 14);
    EXPECT_EQ(t.Attribute(v, c.row, c.column + length - 1), 15) << "the year";
  }
  EXPECT_EQ(t.Text(v, 7, 79, 2), "  ") << "the longest entry ends in column 78";
  EXPECT_EQ(t.Text(v, 22, 55, 20), std::string(20, ' '));
  const std::string heading = " States Sorted by Statehood Date ";
  EXPECT_EQ(t.Text(v, 5, 24, 33), heading);
  EXPECT_EQ(t.Attribute(v, 5, 24), 0x70);
  EXPECT_EQ(t.Attribute(v, 5, 23), 7);
  EXPECT_EQ(t.Text(v, 24, 16, 49), Question);
  // The counter reaches 1 + 2 + ... + 50 = 1275, as when position n costs n loads.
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
  // Index 23 * 80 is the start of row 24, where the question stands on the live screen; text here
  // would mean that the image was taken too late.
  for (int c = 0; c < 80; ++c) EXPECT_EQ(CellCharacter(image[23 * 80 + c]), ' ');
}

TEST(NamesList, YesPrintsTheListThenReturnsToTheMenu) {
  ProgramRun run;
  run.keys.Type("2\ry");
  run.Start();
  ASSERT_EQ(run.platform.printer.jobs.size(), 1u);
  const std::string& job = run.platform.printer.jobs[0];
  // Row 1 starts after 4 bytes and each row takes 80 characters plus CR and LF, so row 6 starts at
  // 4 + 410 = 414.
  const std::size_t row6 = 4 + 5 * 82;
  EXPECT_EQ(job.substr(row6, 16), "    AK - Alaska ");
  EXPECT_EQ(job.find("Print this Screen"), std::string::npos);
  EXPECT_TRUE(run.waitingForKey);
  EXPECT_TRUE(testing::AtMainMenu(run.platform));
}

}  // namespace
}  // namespace almanor
