#pragma once
// When a tone the program starts is meant to sound, and which tick a tune's next wait is for.
// The program starts each note of a tune right after waiting for the clock's next tick,
// meaning it to begin with that tick, however late a busy machine lets the program wake from
// the wait: a tick or more, where the machine's cores are all taken. So the clock notes the
// tick each of its tick waits was for and when the wait ended. A tone started within a tick
// of that end is placed at the tick's start, any other at the moment it is started; and a
// wait begun within a tick of that end is for the tick after it, even one already past, so
// that a late wake-up costs no note its tick. Times are monotonic nanoseconds; one thread,
// the program's.

#include <cstdint>
#include <optional>

#include "platform/ClockSound.h"

namespace almanor {

// How late a wake-up from a tick wait a tune survives whole: a virtual machine's core taken
// away for a while, a container's CPU share used up for the rest of its 100 ms period. The
// speaker's samples lag the program by as much.
constexpr std::int64_t LongestMendedWakeNanoseconds = 3 * TickNanoseconds;

class TickMoment {
 public:
  // A tick wait ended at `ended`: the tick waited for began at `start`.
  void TickBegan(std::int64_t start, std::int64_t ended);
  // The moment for a tone started at `now`.
  std::int64_t PlaceAt(std::int64_t now) const;
  // The tick a wait begun at `now` is for when it goes on from the last one; nothing when it
  // is for the clock's next tick after `now`.
  std::optional<std::int64_t> ContinuedTick(std::int64_t now) const;

 private:
  bool WithinATickOfTheWait(std::int64_t now) const;

  struct Wait {
    std::int64_t tickStart;
    std::int64_t ended;
  };
  std::optional<Wait> last_;
};

}  // namespace almanor
