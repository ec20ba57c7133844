#pragma once
// The tunes, and the chime switch that lets them sound.

#include <cstdint>

#include "records/ProgramContext.h"

namespace almanor {

// Plays a tune of the table (1-10) after waiting for the next tick; other numbers only wait.
void TunePlayer(ProgramContext& ctx, std::int16_t tune);
// The tune (0 stands for tune 9) while ChimeSwitch is ON; nothing at all while it is OFF.
void PlayChime(ProgramContext& ctx, std::int16_t tune);
void ToggleChime(ProgramContext& ctx);

}  // namespace almanor
