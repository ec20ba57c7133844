#include <gtest/gtest.h>

#include "kit/KeyInput.h"
#include "tests/support/ProgramRun.h"

namespace almanor {
namespace {

using testing::ProgramRun;

TEST(KeyPrompt, AcceptsOnlyTheAnswerKeys) {
  const struct {
    KeyPress key;
    std::uint16_t code;
  } answers[] = {{{'y', 0}, 89}, {{'Y', 0}, 89}, {{'n', 0}, 78}, {{'q', 0}, 81},
                 {{13, 0}, 13},  {{27, 0}, 27},  {{0, scan::F1}, 251}, {{0, scan::F10}, 251}};
  for (const auto& a : answers) {
    ProgramRun run;
    // Ignored first: arrows, Home, another function key, digits, other letters, Tab, Space.
    for (std::uint8_t scanCode : {scan::Up, scan::Down, scan::Home, std::uint8_t{0x3C}})
      run.keys.Extended(scanCode);
    run.keys.Type("5a\t ");
    run.keys.Key(a.key);
    run.ctx.keyCode = 1234;
    KeyPrompt(run.ctx);
    EXPECT_EQ(run.ctx.keyCode, a.code);
    EXPECT_TRUE(run.keys.Exhausted());
    EXPECT_FALSE(run.platform.screen.CursorVisible());
    EXPECT_EQ(run.platform.screen.CurrentAttribute(), 7);
  }
}

TEST(KeyPrompt, StartsFromZeroAndRefreshesTheIndicatorsOnlyAfterAnIgnoredKey) {
  ProgramRun run;
  auto& p = run.platform;
  run.ctx.keyCode = 89;
  run.keys.Then([&] { EXPECT_EQ(run.ctx.keyCode, 0); });
  run.keys.SetLocks(CapsLockFlag);
  run.keys.Then([&] { EXPECT_EQ(p.Text(25, 69, 5), "     "); });
  run.keys.Type("z");
  run.keys.Then([&] { EXPECT_EQ(p.Text(25, 69, 5), " CAP "); });
  run.keys.Return();
  KeyPrompt(run.ctx);
  EXPECT_EQ(run.ctx.keyCode, 13);
}

TEST(LockIndicators, LeaveTheCursorWhereItWas) {
  ProgramRun run;
  run.keys.Locks() = CapsLockFlag | NumLockFlag;
  run.platform.screen.PlaceCursor(6, 67);
  LockIndicators(run.ctx);
  EXPECT_EQ(run.platform.Text(25, 69, 11), " CAP   NUM ");
  EXPECT_EQ(run.platform.Attribute(25, 75), 0x70);
  EXPECT_EQ(run.platform.screen.Cursor(), (CursorPosition{6, 67}));
  EXPECT_EQ(run.platform.screen.CurrentAttribute(), 7);
}

}  // namespace
}  // namespace almanor
