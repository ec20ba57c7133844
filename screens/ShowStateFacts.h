#pragma once
// The facts of the current state on rows 6 to 20 of the state information screen.

#include "records/ProgramContext.h"

namespace almanor {

void ShowStateFacts(ProgramContext& ctx);

}  // namespace almanor
