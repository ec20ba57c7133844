// The blink cycle: 70 frames a second, the cursor on for 8 frames of every 16, blinking
// characters on for 16 of every 32.

#include <gtest/gtest.h>

#include "platform/model/VgaBlink.h"

namespace almanor {
namespace {

constexpr std::int64_t Second = 1'000'000'000;

// The first nanosecond of a frame: frame n begins at n/70 s, rounded up.
std::int64_t FrameStart(std::int64_t frame) { return (frame * Second + 69) / 70; }

TEST(VgaBlink, PhasesFollowTheFrameCount) {
  struct Case {
    std::int64_t nanoseconds;
    BlinkPhase phase;
  };
  const Case cases[] = {
      {0, {true, true}},
      {FrameStart(8) - 1, {true, true}},  // 114,285,714 ns: still frame 7
      {FrameStart(8), {true, false}},
      {FrameStart(16) - 1, {true, false}},
      {FrameStart(16), {false, true}},
      {FrameStart(24), {false, false}},
      {FrameStart(32) - 1, {false, false}},
      {FrameStart(32), {true, true}},
      {FrameStart(40), {true, false}},
      {3600 * Second, {true, true}},                    // frame 252,000, a whole number of cycles
      {3600 * Second + FrameStart(16), {false, true}},  // no drift over an hour
      {-1, {false, false}},                             // the frame before 0 ends both cycles
      {1'000'000'000 * Second, {true, true}},           // thirty years on, nothing overflows
  };
  for (const Case& c : cases) EXPECT_EQ(BlinkPhaseAt(c.nanoseconds), c.phase) << c.nanoseconds << " ns";
}

TEST(VgaBlink, RatesAreAboutFourAndTwoCyclesASecond) {
  // Sampled every millisecond over ten seconds (700 frames): the cursor changes every 8
  // frames, the characters every 16.
  int cursorChanges = 0, characterChanges = 0;
  BlinkPhase last = BlinkPhaseAt(0);
  for (std::int64_t ms = 1; ms < 10'000; ++ms) {
    const BlinkPhase now = BlinkPhaseAt(ms * 1'000'000);
    cursorChanges += now.cursorOn != last.cursorOn;
    characterChanges += now.charactersOn != last.charactersOn;
    last = now;
  }
  EXPECT_EQ(cursorChanges, 699 / 8);
  EXPECT_EQ(characterChanges, 699 / 16);
}

TextScreenModel Screen(bool cursorVisible, bool blinkingCell) {
  TextScreenModel screen;
  screen.SetCursorVisible(cursorVisible);
  if (blinkingCell) screen.WriteCell(20, 70, MakeCell('*', 0x8F));
  return screen;
}

TEST(VgaBlink, FrameStateKeepsOnlyWhatTheScreenShows) {
  struct Case {
    const char* what;
    bool cursorVisible, blinkingCell;
    bool cursorBlinks, charactersBlink;
  };
  const Case cases[] = {
      {"nothing blinks", false, false, false, false},
      {"the cursor", true, false, true, false},
      {"a blinking cell", false, true, false, true},
      {"both", true, true, true, true},
  };
  for (const Case& c : cases) {
    const TextScreenModel screen = Screen(c.cursorVisible, c.blinkingCell);
    for (std::int64_t frame = 0; frame < 64; ++frame) {
      const BlinkPhase phase = BlinkPhaseAt(FrameStart(frame));
      const TextFrameState state = TextFrameStateAt(screen, FrameStart(frame));
      EXPECT_EQ(state.generation, screen.Generation()) << c.what;
      EXPECT_EQ(state.blink.cursorOn, !c.cursorBlinks || phase.cursorOn) << c.what << " frame " << frame;
      EXPECT_EQ(state.blink.charactersOn, !c.charactersBlink || phase.charactersOn) << c.what << " frame " << frame;
    }
  }
}

TEST(VgaBlink, FrameStateChangesWithTheScreen) {
  TextScreenModel screen = Screen(false, false);
  const TextFrameState before = TextFrameStateAt(screen, 0);
  screen.WriteCell(1, 1, MakeCell('x', 7));
  EXPECT_NE(TextFrameStateAt(screen, 0), before);
}

TEST(VgaBlink, NextChangeIsTheNextMomentTheFrameDiffers) {
  struct Case {
    const char* what;
    bool cursorVisible, blinkingCell;
    std::int64_t firstChange;
  };
  const Case cases[] = {
      {"the cursor", true, false, FrameStart(8)},
      {"a blinking cell", false, true, FrameStart(16)},
      {"both", true, true, FrameStart(8)},
  };
  for (const Case& c : cases) {
    const TextScreenModel screen = Screen(c.cursorVisible, c.blinkingCell);
    EXPECT_EQ(NextBlinkChange(screen, 0), c.firstChange) << c.what;
    // Over two seconds, each change differs from the moment before it and nothing
    // changes in between.
    std::int64_t now = 0;
    while (now < 2 * Second) {
      const std::optional<std::int64_t> next = NextBlinkChange(screen, now);
      ASSERT_TRUE(next) << c.what;
      ASSERT_GT(*next, now) << c.what;
      for (std::int64_t t : {now, (now + *next) / 2, *next - 1})
        EXPECT_EQ(TextFrameStateAt(screen, t), TextFrameStateAt(screen, now)) << c.what << " at " << t;
      EXPECT_NE(TextFrameStateAt(screen, *next), TextFrameStateAt(screen, *next - 1)) << c.what << " at " << *next;
      now = *next;
    }
  }
  EXPECT_EQ(NextBlinkChange(Screen(false, false), 0), std::nullopt);
}

}  // namespace
}  // namespace almanor
