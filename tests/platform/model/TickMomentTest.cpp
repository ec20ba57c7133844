// Where a tone is placed: on the tick the program last waited for, if started within a tick
// of the wait's end, however late the wait ended.

#include "platform/model/TickMoment.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/ClockSound.h"

namespace almanor {
namespace {

TEST(TickMoment, AToneStartedWithinATickOfTheWaitsEndIsPlacedAtTheTicksStart) {
  constexpr std::int64_t Start = 1'000 * TickNanoseconds, Millisecond = 1'000'000;
  struct Case {
    const char* what;
    std::int64_t ended, now, placed;
  };
  const std::vector<Case> cases = {
      {"at once", Start, Start, Start},
      {"woken late by a busy machine", Start + 30 * Millisecond, Start + 30 * Millisecond, Start},
      {"in the tick's last moment", Start, Start + TickNanoseconds - 1, Start},
      {"once the next tick has begun", Start, Start + TickNanoseconds, Start + TickNanoseconds},
      {"woken more than a tick late", Start + 140 * Millisecond, Start + 141 * Millisecond, Start},
      {"a tick after a late wake", Start + 140 * Millisecond, Start + 140 * Millisecond + TickNanoseconds,
       Start + 140 * Millisecond + TickNanoseconds},
      {"long after", Start, Start + 10 * TickNanoseconds + 7, Start + 10 * TickNanoseconds + 7},
      {"before the tick (another clock's moment)", Start, Start - 5, Start - 5},
  };
  for (const Case& c : cases) {
    TickMoment ticks;
    ticks.TickBegan(Start, c.ended);
    EXPECT_EQ(ticks.PlaceAt(c.now), c.placed) << c.what;
  }
  EXPECT_EQ(TickMoment().PlaceAt(Start + 3), Start + 3) << "no tick waited for yet";
}

}  // namespace
}  // namespace almanor
