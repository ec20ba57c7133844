/*
 * Checks the names list as reached through menu entry 2: its grid, its reuse from the screen cache
 * and its printout. TwoVisits plays two complete visits while it is being constructed, so the
 * tests only read the results; the printing test scripts its own run.
 */
#include <gtest/gtest.h>

#include <string>

#include "tests/screens/ListVisits.h"

namespace almanor {
namespace {

using testing::ProgramRun;
using testing::TwoVisits;
using testing::Visit;

constexpr std::string_view Question = testing::PrintQuestion;

TEST(NamesList, EntriesStandInThreeColumnsFromRow6) {
  TwoVisits t('2');
  const Visit& v = t.first;
  // Three entries to a row: WY is the fiftieth, in row 6 + 49 / 3 = 22, second column, which
  // leaves the place at column 53 empty.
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
  EXPECT_EQ(v.loads, 50);
}

TEST(NamesList, ASecondVisitShowsTheSameCellsWithoutLoading) {
  TwoVisits t('2');
  EXPECT_TRUE(t.first.cells == t.second.cells);
  // The counter runs on through the program, so equal values mean that the second visit loaded no
  // state.
  EXPECT_EQ(t.second.loads, t.first.loads);
  EXPECT_TRUE(t.run.ctx.screenCache.namesListSlot.saved);
  EXPECT_TRUE(t.run.waitingForKey) << "back at the main menu";
  EXPECT_TRUE(testing::AtMainMenu(t.p));
}

TEST(NamesList, YesPrintsTheListThenReturnsToTheMenu) {
  ProgramRun run;
  // The y answers the bottom prompt; with no further key the program stops at the main menu, which
  // the last checks rely on.
  run.keys.Type("2\ry");
  run.Start();
  ASSERT_EQ(run.platform.printer.jobs.size(), 1u);
  const std::string& job = run.platform.printer.jobs[0];
  const std::size_t row6 = 4 + 5 * 82;
  EXPECT_EQ(job.substr(row6, 16), "    AK - Alaska ");
  EXPECT_EQ(job.find("Print this Screen"), std::string::npos);
  EXPECT_TRUE(run.waitingForKey);
  EXPECT_TRUE(testing::AtMainMenu(run.platform));
}

}  // namespace
}  // namespace almanor
