#pragma once
// The map picture of the state last shown, with its caption facts, until a key.

#include "records/ProgramContext.h"

namespace almanor {

void ShowStateMap(ProgramContext& ctx);

}  // namespace almanor
