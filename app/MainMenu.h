#pragma once

#include "records/ProgramContext.h"

namespace almanor {

// The hub of the program; answers the exit status once the closing screen has run.
int MainMenu(ProgramContext& ctx);
// The closing screen; answers the exit status.
int ClosingScreen(ProgramContext& ctx);

}  // namespace almanor
