#pragma once
// The speaker of the real machine: SDL audio, or else the Linux console's tone, or else
// silence. ALMANOR_SOUND=off chooses silence. The program's own waits time every note, so
// the timing is the same whichever it is.

#include <memory>

#include "platform/ClockSound.h"
#include "platform/model/TickMoment.h"

namespace almanor {

// Its tones are placed on the ticks the clock notes in `ticks`.
std::unique_ptr<Speaker> OpenHostSpeaker(const TickMoment& ticks);

}  // namespace almanor
