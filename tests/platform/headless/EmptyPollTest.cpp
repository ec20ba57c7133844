// How far the program's empty key polls sleep, in virtual time: until the next change of
// what the waiting screen shows, or the next key.

#include <gtest/gtest.h>

#include "tests/support/ProgramRun.h"

namespace almanor {
namespace {

using testing::ProgramRun;

constexpr std::int64_t Second = 1'000'000'000;
constexpr std::int64_t Minute = 60 * Second;

// Ticks that cover at least this many nanoseconds.
int TicksFor(std::int64_t nanoseconds) { return static_cast<int>(nanoseconds / TickNanoseconds + 1); }

TEST(EmptyPoll, AtTheMainMenuSleepsToTheClocksNextSecond) {
  ProgramRun run;
  auto& p = run.platform;
  p.clock.SetTimeOfDay(10, 59);  // virtual time 0 falls on a whole minute
  run.keys.Pause(TicksFor(5 * Second));
  run.Start();
  const auto& polls = p.keys.EmptyPolls();
  ASSERT_GE(polls.size(), 5u);
  for (std::size_t i = 1; i + 1 < polls.size(); ++i) {
    EXPECT_EQ(polls[i] % Second, 0) << "poll " << i << " ended off the second";
    EXPECT_EQ(polls[i] - polls[i - 1], Second) << "poll " << i;
  }
  EXPECT_LE(polls.size(), 7u);
}

TEST(EmptyPoll, TheMenuClockTurnsTheMinuteWithoutDelay) {
  ProgramRun run;
  auto& p = run.platform;
  p.clock.SetTimeOfDay(10, 59);
  std::optional<std::int64_t> turnedAt;
  // The pause ends half a tick after 11:00:00; the clock must read 11:00 by then.
  run.keys.Then([&] {
    const std::int64_t toEleven = Minute - p.clock.Elapsed() % Minute;
    run.keys.Pause(static_cast<int>(toEleven / TickNanoseconds) + 1);
    run.keys.Then([&] { turnedAt = p.clock.Elapsed(); });
  });
  run.Start();
  ASSERT_TRUE(turnedAt);
  EXPECT_EQ(p.Text(23, 35, 10), " 11:00 am ");
  // The poll that saw the new minute ended on it.
  bool onTheMinute = false;
  for (std::int64_t end : p.keys.EmptyPolls()) onTheMinute = onTheMinute || end % Minute == 0;
  EXPECT_TRUE(onTheMinute);
}

TEST(EmptyPoll, AtAnAnswerPromptSleepsUntilTheNextKey) {
  ProgramRun run;
  auto& p = run.platform;
  // The bottom prompt of California's screen, then a long wait before Return.
  run.keys.Type("1\r");
  run.keys.Type("ca\r");
  std::size_t pollsBefore = 0;
  std::int64_t waitStart = 0;
  run.keys.Then([&] {
    pollsBefore = p.keys.EmptyPolls().size();
    waitStart = p.clock.Elapsed();
  });
  run.keys.Pause(TicksFor(30 * Second));
  run.keys.Then([&] {
    EXPECT_EQ(p.Text(24, 16, 26), "Print this Screen (Y/N)?  ");
    // One empty poll, which lasted the whole pause.
    ASSERT_EQ(p.keys.EmptyPolls().size(), pollsBefore + 1);
    EXPECT_EQ(p.keys.EmptyPolls().back(), waitStart + TicksFor(30 * Second) * TickNanoseconds);
  });
  run.keys.Escape();
  run.Start();
}

}  // namespace
}  // namespace almanor
