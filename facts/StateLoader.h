#pragma once
// Making one state's facts current.

#include <cstdint>

#include "facts/StateFactTable.h"
#include "records/ProgramContext.h"

namespace almanor {

// Fills ctx.stateFacts from the table row; a number outside 1..50 copies nothing but
// still clears both temperature sets. Counts every call in ctx.stateLoads.
void StateLoader(ProgramContext& ctx, std::int16_t stateNumber);
// Loads states 1, 2, ... until one has the wanted admission order (Wyoming when none has).
void AdmissionSearch(ProgramContext& ctx, std::int16_t wantedOrder);

}  // namespace almanor
