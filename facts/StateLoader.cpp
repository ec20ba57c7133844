/*
 * Makes one state current by copying its row from the constant table into the shared
 * ctx.stateFacts. The search by admission order has no index: it loads states in turn and leaves
 * the match current, so it overwrites the facts and raises the load counter as it goes.
 */
#include "facts/StateLoader.h"

#include "facts/StateFactTable.h"

namespace almanor {
namespace {

void CopyTemperatures(const TemperatureRow& row, TemperatureSet& set) {
  set.place = row.place;
  set.januaryLow = row.januaryLow;
  set.julyLow = row.julyLow;
  set.januaryHigh = row.januaryHigh;
  set.julyHigh = row.julyHigh;
}

void CopyRow(const StateRow& row, StateFacts& facts) {
  facts.abbreviation = row.abbreviation;
  facts.name = row.name;
  facts.capital = row.capital;
  facts.admittedOn = row.admittedOn;
  facts.admittedYear = row.admittedYear;
  facts.admissionOrder = row.admissionOrder;
  facts.population = row.population;
  facts.populationRank = row.populationRank;
  facts.landArea = row.landArea;
  facts.landAreaRank = row.landAreaRank;
  facts.highestPoint = row.highestPoint;
  facts.highestElevation = row.highestElevation;
  facts.bird = row.bird;
  facts.flower = row.flower;
  facts.nickname = row.nickname;
  CopyTemperatures(row.firstTemperatures, facts.firstTemperatures);
  // Without a second place, the set stays as StateLoader() cleared it.
  if (row.secondTemperatures) CopyTemperatures(*row.secondTemperatures, facts.secondTemperatures);
}

}  // namespace

void StateLoader(ProgramContext& ctx, std::int16_t stateNumber) {
  ++ctx.stateLoads;
  ctx.stateFacts.firstTemperatures = TemperatureSet{};
  ctx.stateFacts.secondTemperatures = TemperatureSet{};
  // The other facts keep the values of the state loaded before.
  if (stateNumber < 1 || stateNumber > StateCount) return;
  CopyRow(StateFactTable[stateNumber - 1], ctx.stateFacts);
}

// A match at state 7 adds 7 to ctx.stateLoads.
void AdmissionSearch(ProgramContext& ctx, std::int16_t wantedOrder) {
  for (std::int16_t stateNumber = 1; stateNumber <= StateCount; ++stateNumber) {
    StateLoader(ctx, stateNumber);
    if (ctx.stateFacts.admissionOrder == wantedOrder) return;
  }
}

}  // namespace almanor
