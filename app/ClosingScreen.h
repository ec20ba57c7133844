#pragma once
// The thanks and the maker's address after Quit/End.

#include "records/ProgramContext.h"

namespace almanor {

// Answers the exit status.
int ClosingScreen(ProgramContext& ctx);

}  // namespace almanor
