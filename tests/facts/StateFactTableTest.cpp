// Checks the hand-typed table through the loader, so a slip in either shows up.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "facts/StateLoader.h"
#include "platform/headless/HeadlessPlatform.h"

namespace almanor {
namespace {

// Each load overwrites the one record in ctx, so it is copied out before the next. State n ends up
// at index n - 1, which the tests below rely on when they pick states by index.
std::vector<StateFacts> LoadAllStates() {
  HeadlessPlatform platform;
  ProgramContext ctx{platform.Services()};
  std::vector<StateFacts> states;
  for (std::int16_t n = 1; n <= StateCount; ++n) {
    StateLoader(ctx, n);
    states.push_back(ctx.stateFacts);
  }
  return states;
}

// The table is loaded once, on first use, and shared by the tests. It is never changed afterwards,
// so pointers to its elements stay valid.
const std::vector<StateFacts>& AllStates() {
  static const std::vector<StateFacts> states = LoadAllStates();
  return states;
}

// The empty text is ruled out first because all_of is true for an empty range. Taking unsigned
// char keeps isdigit from being handed a negative value.
bool AllDigits(const std::string& text) {
  return !text.empty() && std::all_of(text.begin(), text.end(),
                                      [](unsigned char c) { return std::isdigit(c); });
}

// Checks that `rank` numbers the states 1..50 in the order `larger` puts first.
void ExpectRanksFollow(const std::function<int(const StateFacts&)>& rank,
                       const std::function<std::int32_t(const StateFacts&)>& measure) {
  // Sorts pointers instead of records, leaving the shared table in its own order.
  std::vector<const StateFacts*> byRank;
  for (const StateFacts& s : AllStates()) byRank.push_back(&s);
  std::sort(byRank.begin(), byRank.end(),
            [&](const StateFacts* a, const StateFacts* b) { return rank(*a) < rank(*b); });
  for (int i = 0; i < StateCount; ++i) {
    // Matching rank to position catches gaps and duplicates alike: ranks 1, 2, 2 fail at the third
    // place, where 3 is expected.
    EXPECT_EQ(rank(*byRank[i]), i + 1) << byRank[i]->name;
    if (i > 0) {
      // The comparison is strict, so two states with equal measures fail even when their ranks
      // differ.
      EXPECT_GT(measure(*byRank[i - 1]), measure(*byRank[i])) << byRank[i]->name;
    }
  }
}

// A set drops duplicates, so fifty distinct whole numbers with 1 as the lowest and 50 as the
// highest must be exactly 1 to 50.
TEST(StateFactTable, EveryAdmissionOrderOccursOnce) {
  std::set<int> orders;
  for (const StateFacts& s : AllStates()) orders.insert(s.admissionOrder);
  ASSERT_EQ(orders.size(), 50u);
  EXPECT_EQ(*orders.begin(), 1);
  EXPECT_EQ(*orders.rbegin(), 50);
}

TEST(StateFactTable, PopulationRanksFollowPopulationLargestFirst) {
  ExpectRanksFollow([](const StateFacts& s) { return s.populationRank; },
                    [](const StateFacts& s) { return s.population; });
}

TEST(StateFactTable, LandAreaRanksFollowLandAreaLargestFirst) {
  for (const StateFacts& s : AllStates()) {
    // This rank is stored as text. The digits are asserted before std::stoi below reads them,
    // since stoi throws on text that holds no number; a leading zero is refused because stoi would
    // hide it.
    ASSERT_TRUE(AllDigits(s.landAreaRank)) << s.name;
    EXPECT_NE(s.landAreaRank.front(), '0') << s.name;
  }
  ExpectRanksFollow([](const StateFacts& s) { return std::stoi(s.landAreaRank); },
                    [](const StateFacts& s) { return s.landArea; });
}

TEST(StateFactTable, AbbreviationsAreDistinctPairsOfCapitals) {
  std::set<std::string> seen;
  for (const StateFacts& s : AllStates()) {
    ASSERT_EQ(s.abbreviation.size(), 2u) << s.name;
    for (unsigned char c : s.abbreviation) EXPECT_TRUE(std::isupper(c)) << s.name;
    // The insertion reports false when the abbreviation was already there, which is how a
    // duplicate shows.
    EXPECT_TRUE(seen.insert(s.abbreviation).second) << s.abbreviation;
  }
}

TEST(StateFactTable, NamesAreAlphabeticalAfterAlaska) {
  const std::vector<StateFacts>& states = AllStates();
  EXPECT_EQ(states[0].name, "Alaska");
  EXPECT_EQ(states[1].name, "Alabama");
  // Starts at index 2, comparing Alabama with Arizona, because Alaska stands ahead of Alabama and
  // would fail the first comparison. Being strict, it also fails on a repeated name.
  for (int i = 2; i < StateCount; ++i) EXPECT_LT(states[i - 1].name, states[i].name);
}

TEST(StateFactTable, ExactlyTheTenStatesCarryTwoLabelledSets) {
  const std::set<std::string> twoPlaces = {"California",     "Florida", "Michigan",
                                           "Minnesota",      "New York", "North Carolina",
                                           "Ohio",           "Pennsylvania", "Texas",
                                           "Washington"};
  for (const StateFacts& s : AllStates()) {
    const TemperatureSet& second = s.secondTemperatures;
    // A state with two places must label both, and differently. The others carry a single blank as
    // the label in both sets and zeros throughout the second, so a test for an empty label would
    // not recognise them.
    if (twoPlaces.count(s.name)) {
      EXPECT_NE(s.firstTemperatures.place.find_first_not_of(' '), std::string::npos) << s.name;
      EXPECT_NE(second.place.find_first_not_of(' '), std::string::npos) << s.name;
      EXPECT_NE(second.place, s.firstTemperatures.place) << s.name;
    } else {
      EXPECT_EQ(s.firstTemperatures.place, " ") << s.name;
      EXPECT_EQ(second.place, " ") << s.name;
      EXPECT_EQ(second.januaryLow, 0) << s.name;
      EXPECT_EQ(second.julyLow, 0) << s.name;
      EXPECT_EQ(second.januaryHigh, 0) << s.name;
      EXPECT_EQ(second.julyHigh, 0) << s.name;
    }
  }
}

TEST(StateFactTable, OnlyMinnesotaAndNorthDakotaHaveNegativeTemperatures) {
  for (const StateFacts& s : AllStates()) {
    for (const TemperatureSet* t : {&s.firstTemperatures, &s.secondTemperatures}) {
      EXPECT_GE(t->julyLow, 0) << s.name;
      EXPECT_GE(t->januaryHigh, 0) << s.name;
      EXPECT_GE(t->julyHigh, 0) << s.name;
      // The address tells the two sets apart, so the exception covers only the first set of each
      // state. Minnesota's second set must still be 0 or above, as must the zeros of an unused
      // second set.
      if (t == &s.firstTemperatures && s.name == "Minnesota") {
        EXPECT_EQ(t->januaryLow, -3);
      } else if (t == &s.firstTemperatures && s.name == "North Dakota") {
        EXPECT_EQ(t->januaryLow, -4);
      } else {
        EXPECT_GE(t->januaryLow, 0) << s.name;
      }
    }
  }
}

TEST(StateFactTable, TextFieldsStayWithinTheirLengths) {
  struct Limit {
    const char* field;
    // A pointer to member lets one loop check six different text fields of each state.
    std::string StateFacts::*text;
    std::size_t most;
  };
  const Limit limits[] = {
      {"name", &StateFacts::name, 14},         {"capital", &StateFacts::capital, 14},
      {"highestPoint", &StateFacts::highestPoint, 33}, {"bird", &StateFacts::bird, 24},
      {"flower", &StateFacts::flower, 28},     {"nickname", &StateFacts::nickname, 19},
  };
  for (const StateFacts& s : AllStates()) {
    for (const Limit& limit : limits) {
      const std::string& text = s.*limit.text;
      EXPECT_FALSE(text.empty()) << s.name << ' ' << limit.field;
      EXPECT_LE(text.size(), limit.most) << s.name << ' ' << limit.field;
      EXPECT_NE(text.front(), ' ') << s.name << ' ' << limit.field;
      EXPECT_NE(text.back(), ' ') << s.name << ' ' << limit.field;
    }
    // Places are held to a length only, because the single blank of an unlabelled set would fail
    // the checks on outer blanks above.
    EXPECT_LE(s.firstTemperatures.place.size(), 16u) << s.name;
    EXPECT_LE(s.secondTemperatures.place.size(), 16u) << s.name;
    EXPECT_EQ(s.admittedYear.size(), 4u) << s.name;
    EXPECT_TRUE(AllDigits(s.admittedYear)) << s.name;
  }
}

TEST(StateFactTable, AdmittedOnIsMonthBlankDay) {
  const std::set<std::string> months = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                        "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
  for (const StateFacts& s : AllStates()) {
    const std::string& on = s.admittedOn;
    // The shortest form, such as \"Sep 9\", has five characters; asserting that first makes the
    // month and the character at index 3 present.
    ASSERT_GE(on.size(), 5u) << s.name;
    EXPECT_TRUE(months.count(on.substr(0, 3))) << s.name;
    EXPECT_EQ(on[3], ' ') << s.name;
    // Skips one or two blanks after the month: \"Aug  1\" gives \"1\" from index 5, and \"May 11\"
    // gives \"11\" from index 4.
    const std::string day = on.substr(on.find_first_not_of(' ', 3));
    ASSERT_TRUE(AllDigits(day)) << s.name;
    EXPECT_GE(std::stoi(day), 1) << s.name;
    EXPECT_LE(std::stoi(day), 31) << s.name;
    const bool oneBlank = s.name == "California" || s.name == "Idaho";
    // One-digit days are padded to two places, making six characters as with two-digit days. The
    // two named states have a one-digit day with a single blank, hence five.
    EXPECT_EQ(on.size(), oneBlank ? 5u : 6u) << s.name;
    if (day.size() == 2) {
      EXPECT_FALSE(oneBlank) << s.name;
    }
  }
}

TEST(StateFactTable, YearsFollowAdmissionOrderSaveNorthCarolinaAndNewYork) {
  std::array<const StateFacts*, StateCount> byOrder{};
  // Order n goes to index n - 1. This relies on the orders being 1 to 50 without a gap, as
  // EveryAdmissionOrderOccursOnce checks, since an unfilled place would stay null.
  for (const StateFacts& s : AllStates()) byOrder[s.admissionOrder - 1] = &s;
  for (int i = 1; i < StateCount; ++i) {
    const bool knownInversion = byOrder[i - 1]->name == "North Carolina";
    if (knownInversion) {
      EXPECT_EQ(byOrder[i]->name, "New York");
      EXPECT_GT(byOrder[i - 1]->admittedYear, byOrder[i]->admittedYear);
    } else {
      // Years are compared as text, which agrees with number order because they all have four
      // digits. Equal years are allowed, as for the Dakotas in 1889.
      EXPECT_LE(byOrder[i - 1]->admittedYear, byOrder[i]->admittedYear) << byOrder[i]->name;
    }
  }
}

// Pins spellings, repeated words and spacing character for character, so tidying one of these
// texts in the table fails here. Index 20 is state number 21, and so on.
TEST(StateFactTable, OddTextsAreKeptExactly) {
  const std::vector<StateFacts>& states = AllStates();
  EXPECT_EQ(states[20].name, "Massachusettes");
  EXPECT_EQ(states[7].highestPoint, "Ebright Road Road, New Castle Co.");
  EXPECT_EQ(states[4].admittedOn, "Sep 9");
  EXPECT_EQ(states[11].admittedOn, "Jul 3");
  EXPECT_EQ(states[5].admittedOn, "Aug  1");
  EXPECT_EQ(states[1].bird, "Yellowhammer");
  EXPECT_EQ(states[1].nickname, "Yellowhammer");
  EXPECT_EQ(states[15].flower, "Sunflower");
  EXPECT_EQ(states[15].nickname, "Sunflower");
  EXPECT_EQ(states[23].flower, "Magnolia");
  EXPECT_EQ(states[23].nickname, "Magnolia");
}

TEST(StateFactTable, TheDakotasShareADateAndDifferInOrder) {
  const StateFacts& north = AllStates()[33];
  const StateFacts& south = AllStates()[40];
  EXPECT_EQ(north.name, "North Dakota");
  EXPECT_EQ(south.name, "South Dakota");
  for (const StateFacts* s : {&north, &south}) {
    EXPECT_EQ(s->admittedOn, "Nov  2");
    EXPECT_EQ(s->admittedYear, "1889");
  }
  // The dates are equal, so only the admission order puts North Dakota ahead of its neighbour.
  EXPECT_EQ(north.admissionOrder, 39);
  EXPECT_EQ(south.admissionOrder, 40);
}

}  // namespace
}  // namespace almanor
