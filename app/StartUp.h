#pragma once
// Start-up: the display probes, the screen cache, the opening tune; then the main menu.

#include "records/ProgramContext.h"

namespace almanor {

// Runs the program to its end and answers the exit status.
int StartUp(ProgramContext& ctx);

}  // namespace almanor
