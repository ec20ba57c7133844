/*
 * Checks how long an empty keyboard poll may block. Reads note when the value they gave will next
 * change, and the poll takes the earliest of those times and starts afresh. Two functions work out
 * such times for the clock's seconds and for the tick counter.
 */
#include "platform/model/PollPacing.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/ClockSound.h"

namespace almanor {
namespace {

TEST(PollPacing, AnEmptyPollBlocksUntilTheEarliestChangeReadSinceThePreviousPoll) {
  const struct {
    std::vector<std::int64_t> notes;
    std::optional<std::int64_t> deadline;
  } cases[] = {
      {{}, std::nullopt},  // nothing read: only a key ends the poll
      {{700}, 700},
      {{900, 300, 500}, 300},
      {{300, 300}, 300},
  };
  for (const auto& c : cases) {
    PollPacing pacing;
    for (std::int64_t note : c.notes) pacing.NoteRead(note);
    EXPECT_EQ(pacing.TakePollDeadline(), c.deadline) << c.notes.size();
  }
}

TEST(PollPacing, EveryPollStartsANewPeriod) {
  PollPacing pacing;
  pacing.NoteRead(100);
  EXPECT_EQ(pacing.TakePollDeadline(), 100);
  EXPECT_EQ(pacing.TakePollDeadline(), std::nullopt);
  // 900 is later than the 100 taken before, so an old note left behind would win as the earliest
  // and show up here.
  pacing.NoteRead(900);
  EXPECT_EQ(pacing.TakePollDeadline(), 900);
}

TEST(PollPacing, TheTimeOfDayNextChangesAtTheNextWallClockSecond) {
  const struct {
    std::int64_t now, intoSecond, next;
  } cases[] = {
      {5'000, 0, 5'000 + NanosecondsPerSecond},
      {5'000, 250'000'000, 5'000 + 750'000'000},
      {5'000, NanosecondsPerSecond - 1, 5'001},
      {5'000, 3 * NanosecondsPerSecond + 400'000'000, 5'000 + 600'000'000},
  };
  // Only the part within the current second counts: 3.4 seconds in leaves 600 milliseconds.
  // Exactly on a second the answer is a full second ahead, not now.
  for (const auto& c : cases) EXPECT_EQ(NextSecond(c.now, c.intoSecond), c.next) << c.intoSecond;
}

TEST(PollPacing, TheTickCounterNextChangesAtTheNextTickFromItsStart) {
  const std::int64_t start = 1'000;
  const struct {
    std::int64_t now, next;
  } cases[] = {
      {start, start + TickNanoseconds},
      {start + 1, start + TickNanoseconds},
      {start + TickNanoseconds - 1, start + TickNanoseconds},
      {start + TickNanoseconds, start + 2 * TickNanoseconds},
  };
  // Ticks are counted from start, and a time exactly on a tick gives the one after it.
  for (const auto& c : cases) EXPECT_EQ(NextTick(c.now, start), c.next) << c.now;
}

}  // namespace
}  // namespace almanor
