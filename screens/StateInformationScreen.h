#pragma once
// The first menu entry: a state's facts by its abbreviation, or all fifty in turn.

#include "records/ProgramContext.h"

namespace almanor {

void StateInformationScreen(ProgramContext& ctx);

}  // namespace almanor
