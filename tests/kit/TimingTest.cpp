/*
 * Runs the waiting functions against a virtual clock, so a wait is checked to the nanosecond.
 * TickWait and CalibrateDelay are measured from tick boundaries, DelaySchedule from its own start,
 * which need not lie on a tick.
 */
#include "kit/Timing.h"

#include <gtest/gtest.h>

#include "tests/support/ProgramRun.h"

namespace almanor {
namespace {

using testing::ProgramRun;

TEST(TickWait, CountsOfZeroOrLessReturnAtOnce) {
  ProgramRun run;
  run.platform.clock.Advance(1000);
  TickWait(run.ctx.platform.clock, 0);
  TickWait(run.ctx.platform.clock, -1);
  EXPECT_EQ(run.platform.clock.Elapsed(), 1000);
}

TEST(TickWait, LastsExactlyNTicksAfterAWaitThatEndedOnATick) {
  ProgramRun run;
  run.platform.clock.Advance(TickNanoseconds / 3);
  // The clock stands a third into a tick, so this first wait lasts only the remaining two thirds.
  TickWait(run.ctx.platform.clock, 1);
  EXPECT_EQ(run.platform.clock.Elapsed(), TickNanoseconds);
  TickWait(run.ctx.platform.clock, 5);
  EXPECT_EQ(run.platform.clock.Elapsed(), 6 * TickNanoseconds);
}

TEST(CalibrateDelay, WaitsFromTheNextTickChangeToTheOneAfter) {
  ProgramRun run;
  run.platform.clock.Advance(777);
  CalibrateDelay(run.platform.clock);
  EXPECT_EQ(run.platform.clock.Elapsed(), 2 * TickNanoseconds);
}

TEST(DelaySchedule, UnitsAreAFortyFourthOfATickCountedFromTheStart) {
  ProgramRun run;
  VirtualClock& clock = run.platform.clock;
  clock.Advance(777);
  DelaySchedule delays(clock);
  delays.Delay(44);
  EXPECT_EQ(clock.Elapsed(), 777 + TickNanoseconds);
  delays.Delay(0);
  delays.Delay(-5);
  EXPECT_EQ(clock.Elapsed(), 777 + TickNanoseconds);
  // A wake-up that comes late shortens the next delay, so the whole keeps its length.
  clock.Advance(TickNanoseconds / 4);
  // The delay is due 22 units after the previous due time, not after the late wake-up: 44 + 22 =
  // 66 units, or 3/2 ticks.
  delays.Delay(22);
  EXPECT_EQ(clock.Elapsed(), 777 + TickNanoseconds * 3 / 2);
  delays.Delay(1);
  EXPECT_EQ(clock.Elapsed(), 777 + 67 * TickNanoseconds / 44);
}

}  // namespace
}  // namespace almanor
