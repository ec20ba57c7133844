#pragma once
// Clock-tick waits, the fine delay and the tunes.

#include <cstdint>

#include "records/ProgramContext.h"

namespace almanor {

void TickWait(ProgramContext& ctx, std::int16_t count);
std::int64_t CalibrateDelay(ProgramContext& ctx);
void Delay(ProgramContext& ctx, long units);
void TunePlayer(ProgramContext& ctx, std::int16_t tune);
void PlayChime(ProgramContext& ctx, std::int16_t tune);
void ToggleChime(ProgramContext& ctx);

}  // namespace almanor
