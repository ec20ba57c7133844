/*
 * Checks loading by state number and searching by admission order, both of which leave their
 * result in the one record held by the context. The fixture gives each test a fresh context, and
 * its facts reference shows whatever the last call left there. The load counter in the context
 * shows how far a search went before it stopped.
 */
#include <gtest/gtest.h>

#include <tuple>

#include "facts/StateLoader.h"
#include "platform/headless/HeadlessPlatform.h"

namespace almanor {
namespace {

class StateLoaderTest : public ::testing::Test {
 protected:
  // Members are set up in the order declared, and each one needs the one before it, so this order
  // must stay.
  HeadlessPlatform platform;
  ProgramContext ctx{platform.Services()};
  const StateFacts& facts = ctx.stateFacts;
};

// Ties references to the fields outside the two temperature sets, so two records can be compared
// in one go. The record passed in must outlive the result.
auto PlainFields(const StateFacts& s) {
  return std::tie(s.abbreviation, s.name, s.capital, s.admittedOn, s.admittedYear,
                  s.admissionOrder, s.population, s.populationRank, s.landArea, s.landAreaRank,
                  s.highestPoint, s.highestElevation, s.bird, s.flower, s.nickname);
}

void ExpectCleared(const TemperatureSet& set) {
  EXPECT_EQ(set.place, " ");
  EXPECT_EQ(set.januaryLow, 0);
  EXPECT_EQ(set.julyLow, 0);
  EXPECT_EQ(set.januaryHigh, 0);
  EXPECT_EQ(set.julyHigh, 0);
}

void ExpectSet(const TemperatureSet& set, const char* place, int janLow, int julLow, int janHigh,
               int julHigh) {
  EXPECT_EQ(set.place, place);
  EXPECT_EQ(set.januaryLow, janLow);
  EXPECT_EQ(set.julyLow, julLow);
  EXPECT_EQ(set.januaryHigh, janHigh);
  EXPECT_EQ(set.julyHigh, julHigh);
}

TEST_F(StateLoaderTest, NumbersNameTheirStates) {
  struct Case {
    std::int16_t number;
    const char* abbreviation;
    const char* name;
  };
  const Case cases[] = {{1, "AK", "Alaska"},       {2, "AL", "Alabama"},
                        {3, "AZ", "Arizona"},      {21, "MA", "Massachusettes"},
                        {33, "NC", "North Carolina"}, {50, "WY", "Wyoming"}};
  for (const Case& c : cases) {
    StateLoader(ctx, c.number);
    EXPECT_EQ(facts.abbreviation, c.abbreviation) << c.number;
    EXPECT_EQ(facts.name, c.name) << c.number;
  }
}

TEST_F(StateLoaderTest, CopiesEveryFieldOfTheRow) {
  StateLoader(ctx, 23);
  EXPECT_EQ(facts.abbreviation, "MN");
  EXPECT_EQ(facts.name, "Minnesota");
  EXPECT_EQ(facts.capital, "St. Paul");
  EXPECT_EQ(facts.admittedOn, "May 11");
  EXPECT_EQ(facts.admittedYear, "1858");
  EXPECT_EQ(facts.admissionOrder, 32);
  EXPECT_EQ(facts.population, 4387029);
  EXPECT_EQ(facts.populationRank, 20);
  EXPECT_EQ(facts.landArea, 79548);
  EXPECT_EQ(facts.landAreaRank, "14");
  EXPECT_EQ(facts.highestPoint, "Eagle Mountain");
  EXPECT_EQ(facts.highestElevation, 2301);
  EXPECT_EQ(facts.bird, "Loon");
  EXPECT_EQ(facts.flower, "Lady's Slipper");
  EXPECT_EQ(facts.nickname, "Gopher");
  ExpectSet(facts.firstTemperatures, "Duluth", -3, 54, 16, 76);
  ExpectSet(facts.secondTemperatures, "Minneapolis", 2, 63, 20, 83);
}

TEST_F(StateLoaderTest, AlaskaLandAreaRankIsTheTextOne) {
  StateLoader(ctx, 1);
  EXPECT_EQ(facts.landAreaRank, "1");
  EXPECT_EQ(facts.landArea, 570833);
  ExpectSet(facts.firstTemperatures, " ", 16, 47, 27, 64);
}

// State 5 fills both sets; without clearing, Los Angeles would still stand in the second set after
// state 6 is loaded.
TEST_F(StateLoaderTest, StateWithOnePlaceClearsTheSecondSetLeftByTheLastLoad) {
  StateLoader(ctx, 5);
  ExpectSet(facts.secondTemperatures, "Los Angeles", 47, 63, 65, 75);
  StateLoader(ctx, 6);
  EXPECT_EQ(facts.name, "Colorado");
  ExpectSet(facts.firstTemperatures, " ", 16, 59, 43, 88);
  ExpectCleared(facts.secondTemperatures);
}

TEST_F(StateLoaderTest, NumberOutsideTheTableOnlyClearsTheTemperatures) {
  for (std::int16_t outside : {0, 51, -1}) {
    StateLoader(ctx, 5);
    // This has to be a copy: facts refers to the live record, and comparing that with itself would
    // prove nothing.
    const StateFacts before = facts;
    StateLoader(ctx, outside);
    ExpectCleared(facts.firstTemperatures);
    ExpectCleared(facts.secondTemperatures);
    EXPECT_EQ(PlainFields(facts), PlainFields(before)) << outside;
  }
}

TEST_F(StateLoaderTest, NumberZeroBeforeAnyLoadLeavesTheEmptyRecord) {
  StateLoader(ctx, 0);
  EXPECT_EQ(facts.name, "");
  EXPECT_EQ(facts.admissionOrder, 0);
  ExpectCleared(facts.firstTemperatures);
}

TEST_F(StateLoaderTest, EveryCallCountsAsALoad) {
  StateLoader(ctx, 1);
  StateLoader(ctx, 50);
  // A number outside the table counts too, which makes three.
  StateLoader(ctx, 0);
  EXPECT_EQ(ctx.stateLoads, 3);
}

TEST_F(StateLoaderTest, AdmissionSearchStopsAtTheWantedOrder) {
  struct Case {
    std::int16_t order;
    const char* name;
    long loads;
  };
  // A search loads states from number 1 upwards until the order matches, so the loads equal the
  // number of the state found: Delaware is state 8 and takes eight.
  const Case cases[] = {{1, "Delaware", 8},
                        {50, "Hawaii", 11},
                        {11, "North Carolina", 33},
                        {12, "New York", 32},
                        {31, "California", 5},
                        {44, "Wyoming", 50}};
  for (const Case& c : cases) {
    ctx.stateLoads = 0;
    AdmissionSearch(ctx, c.order);
    EXPECT_EQ(facts.name, c.name) << c.order;
    EXPECT_EQ(facts.admissionOrder, c.order);
    EXPECT_EQ(ctx.stateLoads, c.loads) << c.order;
  }
}

// With no match the search runs through all fifty states and leaves the last one loaded, so a
// caller has to compare admissionOrder with the order it asked for.
TEST_F(StateLoaderTest, AdmissionSearchWithoutAMatchEndsOnWyoming) {
  for (std::int16_t order : {51, 0}) {
    ctx.stateLoads = 0;
    AdmissionSearch(ctx, order);
    EXPECT_EQ(facts.name, "Wyoming") << order;
    EXPECT_EQ(facts.admissionOrder, 44);
    EXPECT_EQ(ctx.stateLoads, 50);
  }
}

TEST_F(StateLoaderTest, SearchingEveryOrderCostsTwelveHundredSeventyFiveLoads) {
  for (std::int16_t order = 1; order <= StateCount; ++order) {
    AdmissionSearch(ctx, order);
    EXPECT_EQ(facts.admissionOrder, order);
  }
  // Each state is found once, at a cost equal to its own number, so the total is 1 + 2 + ... + 50
  // = 50 * 51 / 2 = 1275.
  EXPECT_EQ(ctx.stateLoads, 1275);
}

}  // namespace
}  // namespace almanor
