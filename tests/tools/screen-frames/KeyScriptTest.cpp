/*
 * Checks how single script arguments are parsed into steps: typed keys, lock states and frames to
 * take, and which arguments are refused.
 */
#include "tools/screen-frames/KeyScript.h"

#include <gtest/gtest.h>

namespace almanor {
namespace {

std::vector<KeyPress> KeysOf(std::string_view argument) {
  const auto step = ParseStep(argument);
  // Anything but a typing step gives an empty list, so a refused key shows as a mismatch instead
  // of a throwing std::get.
  if (!step || !std::holds_alternative<TypeKeys>(*step)) return {};
  return std::get<TypeKeys>(*step).keys;
}

TEST(KeyScript, KeysByName) {
  // Characters carry scan code 0, while keys without one carry character 0 and their PC scan code:
  // F1 is 0x3B and F10 is 0x3B + 9 = 0x44. Alt takes a letter in either case.
  const struct {
    std::string_view argument;
    std::vector<KeyPress> keys;
  } cases[] = {
      {"text:ca", {{'c', 0}, {'a', 0}}},
      {"text:", {}},
      {"key:Enter", {{'\r', 0}}},
      {"key:Esc", {{27, 0}}},
      {"key:F1", {{0, 0x3B}}},
      {"key:F10", {{0, 0x44}}},
      {"key:Up", {{0, 0x48}}},
      {"key:PgDn", {{0, 0x51}}},
      {"key:Alt+C", {{0, 0x2E}}},
      {"key:Alt+r", {{0, 0x13}}},
      {"key:Alt+Z", {{0, 0x2C}}},
  };
  for (const auto& c : cases) EXPECT_EQ(KeysOf(c.argument), c.keys) << c.argument;
}

TEST(KeyScript, LocksAndFrames) {
  const auto locks = ParseStep("locks:caps+num");
  ASSERT_TRUE(locks && std::holds_alternative<SetLocks>(*locks));
  EXPECT_EQ(std::get<SetLocks>(*locks).flags, CapsLockFlag | NumLockFlag);
  const auto frame = ParseStep("frame:menu");
  ASSERT_TRUE(frame && std::holds_alternative<TakeFrame>(*frame));
  EXPECT_EQ(std::get<TakeFrame>(*frame).name, "menu");
}

TEST(KeyScript, RefusesWhatItDoesNotKnow) {
  for (std::string_view bad : {"ca", "key:F11", "key:F0", "key:Fx", "key:Alt+1", "key:", "locks:scroll",
                               "frame:", "frame:../menu", "sound:on"})
    EXPECT_FALSE(ParseStep(bad)) << bad;
}

}  // namespace
}  // namespace almanor
