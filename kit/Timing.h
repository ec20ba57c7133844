#pragma once
// Waiting on the clock: whole ticks, and the fine delay of the curtain transitions.

#include <cstdint>

#include "platform/ClockSound.h"

namespace almanor {

// Waits for the tick counter to change count times; a count of 0 or less returns at once.
void TickWait(Clock& clock, std::int16_t count);
// The wait a PC spends measuring its delay loop: from one tick change to the next.
void CalibrateDelay(Clock& clock);

// A delay unit is exactly a 44th of a tick.
constexpr std::int64_t DelayUnitsPerTick = 44;

// Fine delays counted from one start: each ends at the start plus every unit asked so far,
// so a late wake-up never lengthens the whole.
class DelaySchedule {
 public:
  explicit DelaySchedule(Clock& clock) : clock_(clock), start_(clock.FineNanoseconds()) {}
  void Delay(long units);

 private:
  Clock& clock_;
  std::int64_t start_;
  std::int64_t units_ = 0;
};

}  // namespace almanor
