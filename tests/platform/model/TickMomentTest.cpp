// Where a tone is placed: on the tick the program last waited for while that tick lasts.

#include "platform/model/TickMoment.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/ClockSound.h"

namespace almanor {
namespace {

TEST(TickMoment, AToneStartedWhileTheTickWaitedForLastsIsPlacedAtItsStart) {
  constexpr std::int64_t Start = 1'000 * TickNanoseconds, Millisecond = 1'000'000;
  struct Case {
    const char* what;
    std::int64_t now, placed;
  };
  const std::vector<Case> cases = {
      {"at once", Start, Start},
      {"woken late by a busy machine", Start + 30 * Millisecond, Start},
      {"in the tick's last moment", Start + TickNanoseconds - 1, Start},
      {"once the next tick has begun", Start + TickNanoseconds, Start + TickNanoseconds},
      {"long after", Start + 10 * TickNanoseconds + 7, Start + 10 * TickNanoseconds + 7},
      {"before the tick (another clock's moment)", Start - 5, Start - 5},
  };
  TickMoment ticks;
  ticks.TickBegan(Start);
  for (const Case& c : cases) EXPECT_EQ(ticks.PlaceAt(c.now), c.placed) << c.what;
  EXPECT_EQ(TickMoment().PlaceAt(Start + 3), Start + 3) << "no tick waited for yet";
}

}  // namespace
}  // namespace almanor
