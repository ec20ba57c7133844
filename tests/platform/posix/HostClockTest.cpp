// The real machine's clock: fine waits end at their deadline, never before it, and tick
// waits at the next tick of a counter that starts with the clock.

#include "platform/posix/HostClock.h"

#include <gtest/gtest.h>

#include <vector>

namespace almanor {
namespace {

// An event loop with nothing to show: it sleeps until the deadline and counts its waits.
class SleepingLoop : public EventLoop {
 public:
  void WaitUntil(std::optional<std::int64_t> deadline, bool) override {
    deadlines.push_back(deadline);
    if (!deadline) return;
    const std::int64_t now = MonotonicNanoseconds();
    if (*deadline <= now) return;
    const std::int64_t wait = *deadline - now;
    timespec pause{static_cast<time_t>(wait / NanosecondsPerSecond), static_cast<long>(wait % NanosecondsPerSecond)};
    nanosleep(&pause, nullptr);
  }
  std::optional<KeyPress> NextKey() override { return std::nullopt; }
  std::vector<std::optional<std::int64_t>> deadlines;
};

TEST(HostClock, AFineWaitNeverEndsBeforeItsDeadline) {
  SleepingLoop loop;
  PollPacing pacing;
  TickMoment ticks;
  HostClock clock(loop, pacing, ticks);
  for (const std::int64_t after : {0LL, 300'000LL, 1'250'000LL, 5'000'000LL}) {
    const std::int64_t deadline = clock.FineNanoseconds() + after;
    clock.WaitUntilFine(deadline);
    EXPECT_GE(clock.FineNanoseconds(), deadline) << after;
  }
  // The event loop is given each wait, so the screen is shown before it.
  EXPECT_EQ(loop.deadlines.size(), 4u);
}

TEST(HostClock, TickWaitsEndOnTheTicksOfACounterThatStartsWithTheClock) {
  SleepingLoop loop;
  PollPacing pacing;
  TickMoment ticks;
  HostClock clock(loop, pacing, ticks);
  const std::uint32_t before = clock.Ticks();
  clock.WaitForTickChange();
  EXPECT_GT(clock.Ticks(), before);
  ASSERT_TRUE(loop.deadlines.back());
  // The deadline asked for is a whole number of ticks from the clock's start.
  const std::int64_t first = *loop.deadlines.back();
  clock.WaitForTickChange();
  EXPECT_EQ((*loop.deadlines.back() - first) % TickNanoseconds, 0);
  // A tone started now belongs to the tick waited for.
  EXPECT_EQ(ticks.PlaceAt(clock.FineNanoseconds()), *loop.deadlines.back());
}

}  // namespace
}  // namespace almanor
