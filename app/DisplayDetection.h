#pragma once
// What display adapter and display the machine has, from the video services' answers.

#include <cstdint>

#include "records/ProgramContext.h"

namespace almanor {

// The display class 1..11; probes only on the first call.
int DetectDisplayClass(ProgramContext& ctx);
// Bit c-2 for class c (3..11), bit 0 for a Hercules card; kept once non-zero.
std::uint16_t DetectAdapterFlags(ProgramContext& ctx);
bool HerculesRetraceTest(DisplayProbes& probes);
bool HerculesDriverPresent(DisplayProbes& probes);
// True when a mouse driver answered the reset.
bool ResetMouse(Mouse& mouse);

}  // namespace almanor
