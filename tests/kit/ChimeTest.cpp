/*
 * Checks the tunes against a simulated clock and a speaker that logs each tone with its length.
 * TunePlayer first waits for a tick and then sounds its notes, while PlayChime stands in front of
 * it and obeys the chime switch.
 */
#include "kit/Chime.h"

#include <gtest/gtest.h>

#include "tests/support/ProgramRun.h"

namespace almanor {
namespace {

using testing::ProgramRun;

TEST(TunePlayer, TuneNineIsSixRisingOneTickNotes) {
  ProgramRun run;
  // Starting off a tick boundary shows that the first wait runs only to the next boundary: 12345
  // ns in, it ends at one tick, and six notes bring the clock to seven.
  run.platform.clock.Advance(12345);
  TunePlayer(run.ctx, 9);
  const std::vector<Tone> expected = {{200, TickNanoseconds},  {400, TickNanoseconds},
                                      {800, TickNanoseconds},  {1600, TickNanoseconds},
                                      {3200, TickNanoseconds}, {6400, TickNanoseconds}};
  EXPECT_EQ(run.platform.speaker.log, expected);
  for (const Tone& tone : run.platform.speaker.log) EXPECT_EQ(tone.nanoseconds, TickNanoseconds);
  EXPECT_FALSE(run.platform.speaker.Sounding());
  EXPECT_EQ(run.platform.clock.Elapsed(), 7 * TickNanoseconds);  // the starting wait, then six
}

TEST(TunePlayer, TuneTenIsSevenNotes) {
  ProgramRun run;
  TunePlayer(run.ctx, 10);
  std::vector<int> hertz;
  for (const Tone& tone : run.platform.speaker.log) hertz.push_back(tone.hertz);
  EXPECT_EQ(hertz, (std::vector<int>{220, 330, 440, 660, 880, 1319, 1760}));
}

TEST(TunePlayer, NumbersOutsideTheTableOnlyWaitForTheTick) {
  // Tunes 9 and 10 play, so 0 and 11 are the neighbours just outside, and -1 tests the sign.
  for (std::int16_t tune : {0, 11, -1}) {
    ProgramRun run;
    run.platform.clock.Advance(100);
    TunePlayer(run.ctx, tune);
    EXPECT_TRUE(run.platform.speaker.log.empty()) << tune;
    EXPECT_EQ(run.platform.clock.Elapsed(), TickNanoseconds) << tune;
  }
}

TEST(PlayChime, SilentAndImmediateWhileTheChimeIsOff) {
  ProgramRun run;
  run.ctx.chimeSwitch = false;
  PlayChime(run.ctx, 9);
  EXPECT_TRUE(run.platform.speaker.log.empty());
  // With the switch off even the starting wait is skipped, unlike an unknown tune number given to
  // TunePlayer.
  EXPECT_EQ(run.platform.clock.Elapsed(), 0);
  ToggleChime(run.ctx);
  PlayChime(run.ctx, 0);  // 0 stands for tune 9
  EXPECT_EQ(run.platform.speaker.log.size(), 6u);
}

}  // namespace
}  // namespace almanor
