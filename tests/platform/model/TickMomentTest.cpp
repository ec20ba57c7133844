// Where a tone is placed, and which tick a tune's next wait is for: both go by the tick the
// program last waited for, if it goes on within a tick of the wait's end, however late the
// wait ended.

#include "platform/model/TickMoment.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "platform/ClockSound.h"

namespace almanor {
namespace {

// The distance is measured from the wait's end, not from the tick's start: a wait that ended 140
// ms late still places a tone 1 ms later at the tick's start. The limit is exclusive, so a
// distance of exactly one tick places the tone at its own moment, as does a moment before the
// tick.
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
    // The first argument is when the tick was due, the second when the wait for it really ended.
    ticks.TickBegan(Start, c.ended);
    EXPECT_EQ(ticks.PlaceAt(c.now), c.placed) << c.what;
  }
  EXPECT_EQ(TickMoment().PlaceAt(Start + 3), Start + 3) << "no tick waited for yet";
}

// Two things break the sequence: a pause of a full tick or more since the wait ended, or a wait
// that ended too late. An end 200 ms late still continues to the following tick, while one 400 ms
// late gives none, even with no pause after it.
TEST(TickMoment, AWaitBegunWithinATickOfTheLastOneEndingIsForTheFollowingTickEvenOnePast) {
  constexpr std::int64_t Start = 1'000 * TickNanoseconds, Millisecond = 1'000'000, Next = Start + TickNanoseconds;
  struct Case {
    const char* what;
    std::int64_t ended, now;
    std::optional<std::int64_t> tick;
  };
  const std::vector<Case> cases = {
      {"woken on time", Start, Start + Millisecond, Next},
      {"woken late by a busy machine", Start + 90 * Millisecond, Start + 91 * Millisecond, Next},
      {"woken as late as is mended", Start + 200 * Millisecond, Start + 200 * Millisecond, Next},
      {"begun a tick after the wait", Start, Start + TickNanoseconds, std::nullopt},
      {"resumed after being stopped", Start + 400 * Millisecond, Start + 400 * Millisecond, std::nullopt},
  };
  for (const Case& c : cases) {
    // A new object for each case, so that no earlier tick is remembered.
    TickMoment ticks;
    ticks.TickBegan(Start, c.ended);
    EXPECT_EQ(ticks.ContinuedTick(c.now), c.tick) << c.what;
  }
  EXPECT_EQ(TickMoment().ContinuedTick(Start), std::nullopt) << "no tick waited for yet";
}

}  // namespace
}  // namespace almanor
