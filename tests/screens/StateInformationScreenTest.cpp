/*
 * Plays the state information screen through the whole program: the abbreviation question, the
 * facts of a state, the walk through all states and the ways back to the menu. A test queues keys
 * and snapshots in the order in which they are to happen, then calls Start once. Snapshots keep
 * the screen of an earlier wait, while direct reads of the platform after Start show where the
 * program finally stopped. The load counter tells whether a screen was built from the table or
 * came from the cache.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/ProgramRun.h"
#include "tests/support/ScreenChecks.h"

namespace almanor {
namespace {

using testing::ProgramRun;

constexpr std::string_view Question = testing::PrintQuestion;
constexpr std::string_view AbbreviationQuestion =
    "Enter State abbreviation for which you want information:";
const std::string Blanks(80, ' ');
// The literal is split because a hex escape takes in all hex digits that follow, and F is one of
// them. F8 is the degree sign in code page 437.
const std::string Degree = "\xF8" "F  ";

// A row as the information screen writes it: from column 2, blanks after.
std::string Line(const std::string& text) {
  std::string row = " " + text;
  // Pads to the full 80 columns, so a comparison also proves that nothing is left over to the
  // right of the text.
  row.resize(80, ' ');
  return row;
}

// Holds one program run and the last screen kept from it. SetUp queues menu entry 1, so the first
// wait after those keys is the abbreviation question. Row and AttributeAt read the kept copy, but
// AtMainMenu and AskingForAbbreviation read the live screen, so their result depends on when they
// are called.
struct InformationScreen : ::testing::Test {
  ProgramRun run;
  HeadlessPlatform& p = run.platform;
  ScriptedKeyboard& keys = run.keys;
  std::vector<std::string> rows;  // rows 1..25 as the closing prompt waited
  std::vector<int> attributeRow;  // helpers below read the screen kept here
  TextScreenModel::Cells cells{};

  void SetUp() override { keys.Type("1\r"); }
  // Has to come before Start; with these values the display profile ends up without picture
  // capability.
  void WithoutPictures() { p.probes.answers.displayCombination = {0, 0}; }
  // Keeps the screen when the program next waits for a key.
  void Snapshot() {
    // The hook takes its place in the key queue and runs when the program gets there. A later
    // snapshot replaces an earlier one, so the rows are cleared first.
    keys.Then([this] {
      cells = p.Moment();
      rows.clear();
      for (int r = 1; r <= 25; ++r) rows.push_back(p.RowText(r));
    });
  }
  // Rows count from 1. If no snapshot has run, at() throws instead of reading outside the vector.
  const std::string& Row(int row) const { return rows.at(static_cast<std::size_t>(row - 1)); }
  int AttributeAt(int row, int column) const { return CellAttribute(cells[(row - 1) * 80 + column - 1]); }
  // Enters an abbreviation and keeps the screen at the closing prompt.
  void LookUp(std::string_view entry) {
    // The order matters: the snapshot follows Return, so it is taken at the closing prompt and not
    // while the abbreviation is being typed.
    keys.Type(entry);
    keys.Return();
    Snapshot();
  }
  bool AtMainMenu() const { return testing::AtMainMenu(p); }
  bool AskingForAbbreviation() const {
    return p.Text(6, 10, static_cast<int>(AbbreviationQuestion.size())) == AbbreviationQuestion;
  }
};

TEST_F(InformationScreen, TheAbbreviationListIsTheGridFromRow8WithTheFieldOnRow6) {
  Snapshot();
  run.Start();
  EXPECT_EQ(Row(8).substr(4, 11), "AK - Alaska");
  EXPECT_EQ(Row(24).substr(28, 12), "WY - Wyoming");
  // Rows 8 to 24 with three columns give 51 places; the 50 states leave the last one for ZZ.
  EXPECT_EQ(Row(24).substr(52, 15), "ZZ - ALL STATES");
  EXPECT_EQ(AttributeAt(24, 53), 15);
  EXPECT_EQ(Row(6).substr(9, AbbreviationQuestion.size()), AbbreviationQuestion);
  EXPECT_EQ(AttributeAt(6, 10), 15);
  // The question fills columns 10 to 65, one blank follows, and the field takes the two columns 67
  // and 68. Column 69 is back to the normal attribute, so the field is exactly two wide.
  EXPECT_EQ(AttributeAt(6, 67), 112);
  EXPECT_EQ(AttributeAt(6, 68), 112);
  EXPECT_EQ(AttributeAt(6, 69), 7);
  EXPECT_EQ(p.screen.Cursor(), (CursorPosition{6, 67}));
  EXPECT_EQ(run.ctx.stateLoads, 50);
  EXPECT_TRUE(run.ctx.screenCache.infoListSlot.saved);
}

TEST_F(InformationScreen, ASecondVisitShowsTheSameListWithoutLoading) {
  TextScreenModel::Cells first{}, second{};
  keys.Then([&] { first = p.Moment(); });
  keys.Return();  // the empty entry: back to the menu
  keys.Type("1\r");
  keys.Then([&] { second = p.Moment(); });
  run.Start();
  EXPECT_TRUE(first == second);
  // Still the 50 loads of the first visit; the list was not built again.
  EXPECT_EQ(run.ctx.stateLoads, 50);
}

TEST_F(InformationScreen, CaliforniaShowsEveryFactWithBothTemperatureSets) {
  LookUp("ca");
  run.Start();
  // One element for each of the rows 6 to 20, blank rows included, so an element's index is its
  // row less 6. The density is 29,839,250 / 156,297 = 190.9, shown as 191 in a field four wide.
  const std::vector<std::string> expected = {
      Line("California abbreviation is CA, and the capital is Sacramento"),
      Line("Became a State on Sep 9, 1850, and entered as State #31"),
      Line("Population (1990 census) is 29,839,250; rank in population size is number  1"),
      Line("Land area is 156,297 square miles, and rank in land area is #3.  This is an"),
      Line(" average of  191 person(s) per square mile"),
      Line("Highest point is Mt. Whitney, 14,494 feet"),
      Blanks,
      Line("State bird is Valley Quail, and State flower is Golden Poppy"),
      Line("Nickname is the Golden State"),
      Blanks,
      Line("Average Low Temperature -- January:  38" + Degree + "July:  58" + Degree + "(Sacramento)"),
      Line("Average High Temperature - January:  53" + Degree + "July:  93" + Degree),
      Blanks,
      Line("Average Low Temperature -- January:  47" + Degree + "July:  63" + Degree + "(Los Angeles)"),
      Line("Average High Temperature - January:  65" + Degree + "July:  75" + Degree),
  };
  for (int row = 6; row <= 20; ++row)
    EXPECT_EQ(Row(row), expected[static_cast<std::size_t>(row - 6)]) << "row " << row;
  EXPECT_EQ(Row(5), Blanks);
  for (int row = 21; row <= 23; ++row) EXPECT_EQ(Row(row), Blanks) << "row " << row;
  EXPECT_EQ(Row(24).substr(15, 49), Question) << "the picture form on a colour VGA";

  // Facts are in 14 and the wording around them in 7. The edges are checked on purpose: the land
  // area ends in column 21, the blank in column 22 still has the fact's colour, and column 23
  // starts the wording again.
  const struct {
    int row, column, colour;
  } colours[] = {{6, 2, 15},  {6, 12, 7},  {6, 29, 14}, {6, 31, 7},  {6, 52, 14}, {7, 2, 7},
                 {7, 20, 14}, {7, 25, 7},  {7, 27, 14}, {7, 56, 14}, {8, 30, 14}, {8, 76, 14},
                 {9, 15, 14}, {9, 22, 14}, {9, 23, 7},  {9, 62, 7},  {9, 63, 14}, {9, 64, 7},  {10, 14, 14},
                 {10, 18, 7}, {11, 19, 14}, {13, 16, 14}, {14, 18, 14}, {14, 24, 7}, {16, 38, 14},
                 {16, 41, 14}, {16, 45, 7}, {16, 58, 15}, {19, 58, 15}, {17, 41, 14}};
  for (const auto& c : colours)
    EXPECT_EQ(AttributeAt(c.row, c.column), c.colour) << "row " << c.row << " column " << c.column;
  // The list costs 50 loads and the lookup 5 more, as California is the fifth state in the table.
  EXPECT_EQ(run.ctx.stateLoads, 50 + 5);

  const ShownState& shown = run.ctx.shownState;
  EXPECT_EQ(shown.abbreviation, "CA");
  EXPECT_EQ(shown.name, "California");
  EXPECT_EQ(shown.capitalUpper, "SACRAMENTO");
  EXPECT_EQ(shown.landArea, 156297);
  EXPECT_EQ(shown.population, 29839250);
}

TEST_F(InformationScreen, NumberPicturesAndASingleTemperatureSet) {
  // The cases cover the number fields at their edges: padding in front of a short number, a minus
  // sign, a four-digit density, three-digit degrees, and the rows that stay blank when a state has
  // only one temperature set.
  const struct {
    const char* entry;
    int row;
    std::string text;
  } cases[] = {
      {"AK", 8, "Population (1990 census) is    551,947; rank in population size is number 49"},
      {"AK", 9, "Land area is 570,833 square miles, and rank in land area is #1.  This is an"},
      {"AK", 10, " average of    1 person(s) per square mile"},
      {"AK", 11, "Highest point is Mt. McKinley, 20,320 feet"},
      {"AK", 16, "Average Low Temperature -- January:  16" + Degree + "July:  47" + Degree},
      {"AK", 18, ""},
      {"AK", 19, ""},
      {"AK", 20, ""},
      {"NJ", 10, " average of 1038 person(s) per square mile"},
      {"RI", 9, "Land area is   1,054 square miles, and rank in land area is #50.  This is an"},
      {"FL", 11, "Highest point is North boundry Walton Co.,    345 feet"},
      {"ND", 16, "Average Low Temperature -- January:  -4" + Degree + "July:  56" + Degree},
      {"MN", 16, "Average Low Temperature -- January:  -3" + Degree + "July:  54" + Degree + "(Duluth)"},
      {"MN", 19, "Average Low Temperature -- January:   2" + Degree + "July:  63" + Degree + "(Minneapolis)"},
      {"AZ", 17, "Average High Temperature - January:  65" + Degree + "July: 105" + Degree},
  };
  for (const auto& c : cases) {
    // Each case needs a program of its own, because the screen is read where that run stopped; the
    // fixture's run is never started here.
    ProgramRun one;
    one.keys.Type("1\r");
    one.keys.Type(c.entry);
    one.keys.Return();
    one.Start();
    const std::string expected = c.text.empty() ? Blanks : Line(c.text);
    EXPECT_EQ(one.platform.RowText(c.row), expected) << c.entry << " row " << c.row;
  }
}

TEST_F(InformationScreen, AOneCharacterEntryAsksAgainAndAnEmptyOneLeaves) {
  // A blank in either position makes the entry as incomplete as a single letter. The load count
  // further down proves that none of the three was looked up.
  for (const char* refused : {" a", "a "}) {
    keys.Type(refused);
    keys.Return();
  }
  keys.Type("a");
  keys.Return();
  Snapshot();
  keys.Return();  // the empty entry
  run.Start();
  EXPECT_EQ(Row(6).substr(9, AbbreviationQuestion.size()), AbbreviationQuestion);
  EXPECT_EQ(Row(6).substr(66, 2), "  ") << "a fresh field";
  EXPECT_EQ(run.ctx.stateLoads, 50) << "no lookup was made";
  EXPECT_TRUE(AtMainMenu());
  EXPECT_TRUE(run.waitingForKey);
}

TEST_F(InformationScreen, AnEntryEndedWithEscapeIsLookedUpAllTheSame) {
  keys.Type("ny");
  keys.Escape();
  Snapshot();
  run.Start();
  EXPECT_EQ(Row(6), Line("New York abbreviation is NY, and the capital is Albany"));
}

TEST_F(InformationScreen, AnUnknownEntryShowsAnEmptyBodyAndNoOffer) {
  // Set before Start so that a leftover value would show: the failed lookup must clear the shown
  // state, or the picture offer could still name CA.
  run.ctx.shownState.abbreviation = "CA";  // as if a state had been shown before
  LookUp("XX");
  run.Start();
  for (int row = 5; row <= 23; ++row) EXPECT_EQ(Row(row), Blanks) << "row " << row;
  EXPECT_EQ(Row(24), std::string(15, ' ') + std::string(Question) + std::string(16, ' '));
  EXPECT_EQ(Row(25).substr(0, 68), std::string(68, ' '));
  EXPECT_EQ(run.ctx.shownState.abbreviation, "");
  EXPECT_EQ(run.ctx.shownState.population, 0);
  // 50 loads for the list and 50 for a search that passes the whole table without a match.
  EXPECT_EQ(run.ctx.stateLoads, 100);
}

TEST_F(InformationScreen, EscapeAtTheClosingPromptLeavesForTheMenu) {
  LookUp("wy");
  keys.Escape();
  run.Start();
  EXPECT_TRUE(AtMainMenu());
}

TEST_F(InformationScreen, ReturnAtTheClosingPromptAsksForTheNextAbbreviation) {
  LookUp("wy");
  keys.Return();
  Snapshot();
  run.Start();
  EXPECT_EQ(Row(6).substr(9, AbbreviationQuestion.size()), AbbreviationQuestion);
  EXPECT_EQ(Row(8).substr(4, 11), "AK - Alaska");
  EXPECT_EQ(AttributeAt(6, 67), 112);
  // Wyoming is last in the table, so finding it takes 50 loads on top of the list's 50; asking
  // again adds none.
  EXPECT_EQ(run.ctx.stateLoads, 100) << "the list comes back from the cache";
}

TEST_F(InformationScreen, WithoutPicturesThePlainPromptStandsOnRow23AndF1GoesOn) {
  WithoutPictures();
  LookUp("ca");
  // A display without pictures has no map to go to, so the key must lead on to the next question.
  keys.Extended(scan::F1);
  Snapshot();
  run.Start();
  // Row 23 as the prompt waited is gone now; the next ask shows F1 went on like Return.
  EXPECT_EQ(Row(6).substr(9, AbbreviationQuestion.size()), AbbreviationQuestion);
  EXPECT_FALSE(run.ctx.displayProfile.pictureCapable);
}

TEST_F(InformationScreen, ThePlainPromptTextOnAPictureLessDisplay) {
  WithoutPictures();
  LookUp("ca");
  run.Start();
  EXPECT_EQ(Row(23).substr(6, 66), std::string(Question) + " - <Esc> to Quit ");
  EXPECT_EQ(Row(24), Blanks);
}

TEST_F(InformationScreen, ZZWalksTheStatesInTableOrderAndEscapeLeaves) {
  // The snapshot in LookUp keeps the first state, and the two hooks below collect the second and
  // third. Return and n both move on, while Escape ends the whole walk and not just the current
  // state. Seven characters are enough for both names.
  LookUp("zz");
  std::vector<std::string> names;
  keys.Return();
  keys.Then([&] { names.push_back(p.Text(6, 2, 7)); });
  keys.Type("n");
  keys.Then([&] { names.push_back(p.Text(6, 2, 7)); });
  keys.Escape();
  run.Start();
  EXPECT_EQ(Row(6).substr(1, 6), "Alaska");
  EXPECT_EQ(names, (std::vector<std::string>{"Alabama", "Arizona"}));
  EXPECT_TRUE(AtMainMenu());
}

TEST_F(InformationScreen, AfterTheFiftiethStateTheAbbreviationPromptComesBack) {
  keys.Type("ZZ\r");
  // The first state is already showing after ZZ, so 49 Returns lead to the fiftieth.
  for (int state = 1; state < 50; ++state) keys.Return();
  Snapshot();  // Wyoming
  keys.Return();
  keys.Then([&] { EXPECT_TRUE(AskingForAbbreviation()); });
  // An empty entry, which leaves the question for the main menu.
  keys.Return();
  run.Start();
  EXPECT_EQ(Row(6).substr(1, 7), "Wyoming");
  EXPECT_EQ(run.ctx.shownState.abbreviation, "WY");
  EXPECT_TRUE(AtMainMenu());
}

TEST_F(InformationScreen, YesPrintsTheStateScreenAndTheSamePromptGoesOn) {
  LookUp("ca");
  keys.Type("y");
  Snapshot();
  run.Start();
  ASSERT_EQ(p.printer.jobs.size(), 1u);
  const std::string& job = p.printer.jobs[0];
  // Row 6 starts at 4 + 5 * 82 = 414; the 82 bytes compared are the 80 columns and the line end.
  EXPECT_EQ(job.substr(4 + 5 * 82, 82), Line("California abbreviation is CA, and the capital is Sacramento") + "\r\n");
  EXPECT_EQ(job.substr(4, 82), "*" + std::string(77, '-') + "* \r\n");
  EXPECT_TRUE(AskingForAbbreviation()) << "Y after printing goes on like Return";
}

}  // namespace
}  // namespace almanor
