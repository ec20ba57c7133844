#pragma once
// Start-up: the display probes, the screen cache, the opening tune; then the main menu.

#include <cstdint>

#include "records/ProgramContext.h"

namespace almanor {

// Runs the program to its end and answers the exit status.
int StartUp(ProgramContext& ctx);

int DetectDisplayClass(ProgramContext& ctx);
std::uint16_t DetectAdapterFlags(ProgramContext& ctx);
bool HerculesRetraceTest(ProgramContext& ctx);
bool HerculesDriverPresent(ProgramContext& ctx);
int ResetMouse(ProgramContext& ctx);

}  // namespace almanor
