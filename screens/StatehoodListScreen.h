#pragma once
// The third menu entry: the states in the order of their admission.

#include "records/ProgramContext.h"

namespace almanor {

void StatehoodListScreen(ProgramContext& ctx);

}  // namespace almanor
