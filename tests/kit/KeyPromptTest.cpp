/*
 * Checks the prompt that waits for one of a few answer keys and leaves its code in both the return
 * value and ctx.keyCode. Other keys are swallowed, and each test scripts them ahead of the answer.
 */
#include "kit/KeyPrompt.h"

#include <gtest/gtest.h>

#include "tests/support/ProgramRun.h"

namespace almanor {
namespace {

using testing::ProgramRun;

TEST(KeyPrompt, AcceptsOnlyTheAnswerKeys) {
  // Small letters give the code of their capital, and F1 and F10 share 251.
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
    run.keys.Key({251, 0});  // a typed character 251 is no function key
    run.keys.Key(a.key);
    // A leftover value here must be replaced by the answer.
    run.ctx.keyCode = 1234;
    EXPECT_EQ(static_cast<std::uint16_t>(KeyPrompt(run.ctx)), a.code);
    EXPECT_EQ(run.ctx.keyCode, a.code);
    EXPECT_TRUE(run.keys.Exhausted());
    EXPECT_FALSE(run.platform.screen.CursorVisible());
    EXPECT_EQ(run.platform.screen.CurrentAttribute(), 7);
  }
}

TEST(KeyPrompt, StartsFromZeroAndRefreshesTheIndicatorsOnlyAfterAnIgnoredKey) {
  ProgramRun run;
  auto& p = run.platform;
  // A stale 89 would read as a Y, so the code must already be 0 while the prompt waits.
  run.ctx.keyCode = 89;
  run.keys.Then([&] { EXPECT_EQ(run.ctx.keyCode, 0); });
  // The lock changes before the z, yet the row stays blank until that ignored key has been
  // handled.
  run.keys.SetLocks(CapsLockFlag);
  run.keys.Then([&] { EXPECT_EQ(p.Text(25, 69, 5), "     "); });
  run.keys.Type("z");
  run.keys.Then([&] { EXPECT_EQ(p.Text(25, 69, 5), " CAP "); });
  run.keys.Return();
  KeyPrompt(run.ctx);
  EXPECT_EQ(run.ctx.keyCode, 13);
}

}  // namespace
}  // namespace almanor
