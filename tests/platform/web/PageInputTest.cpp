// The page's events as the program reads them: keys, and the text a phone's keyboard or a
// composition sends without key events, through the PC's fifteen-key buffer.

#include "platform/web/PageInput.h"

#include <gtest/gtest.h>

#include <vector>

namespace almanor {
namespace {

// Takes keys in the order they were typed until Take has none left, so the buffer is empty
// afterwards and one PageInput can be drained several times in a test.
std::vector<KeyPress> Drain(PageInput& input) {
  std::vector<KeyPress> keys;
  while (const auto key = input.Take()) keys.push_back(*key);
  return keys;
}

TEST(PageInput, TextTypedWithoutKeyEventsIsTheKeysThatTypeIt) {
  struct Case {
    const char* what;
    std::u32string typed;
    int deleted;
    std::vector<KeyPress> keys;
  };
  // A character that shares its byte with a control code is dropped, not passed on: ♪ is byte 13
  // and would be read as Return. Deleting arrives as one Backspace, byte 8, for each character.
  const std::vector<Case> cases = {
      {"letters", U"ca", 0, {{'c', 0}, {'a', 0}}},
      {"a composed letter", U"ê", 0, {{0x88, 0}}},
      {"a line break, as a phone's Return may send it", U"\n", 0, {{13, 0}}},
      {"characters code page 437 lacks, and one it shows for a control code", U"€♪☺x", 0, {{'x', 0}}},
      {"deletions before the caret", U"", 2, {{8, 0}, {8, 0}}},
  };
  for (const Case& c : cases) {
    PageInput input;
    input.Typed(c.typed);
    input.Deleted(c.deleted);
    EXPECT_EQ(Drain(input), c.keys) << c.what;
  }
}

TEST(PageInput, HoldsFifteenKeysAndLosesTheRest) {
  PageInput input;
  // Of the 26 letters the first fifteen stay, a to o. A full buffer refuses new keys and does not
  // push out old ones.
  input.Typed(U"abcdefghijklmnopqrstuvwxyz");
  EXPECT_TRUE(input.KeyDown({0, "Enter", 0})) << "kept from the browser even when lost";
  const std::vector<KeyPress> keys = Drain(input);
  // Stops the test here on a wrong count, since front and back need a key to look at.
  ASSERT_EQ(keys.size(), KeyBuffer::Capacity);
  EXPECT_EQ(keys.front().character, 'a');
  EXPECT_EQ(keys.back().character, 'o');
  input.Typed(U"z");
  EXPECT_EQ(Drain(input), (std::vector<KeyPress>{{'z', 0}})) << "room again once read";
}

TEST(PageInput, ALockChangeArrivesOnceAndOtherModifiersNever) {
  PageInput input;
  EXPECT_FALSE(input.Arrived());
  input.NoteState(key_state::Shift);
  EXPECT_FALSE(input.Arrived()) << "Shift alone changes nothing the program reads";
  input.NoteState(key_state::Shift | key_state::CapsLock);
  EXPECT_TRUE(input.Arrived());
  EXPECT_FALSE(input.Arrived()) << "told once";
  EXPECT_EQ(LockFlagsOf(input.State()), CapsLockFlag);
  // A key event carries the state it was typed in.
  EXPECT_TRUE(input.KeyDown({U'1', "Numpad1", key_state::NumLock}));
  // The event's state replaces the one noted before, so Caps Lock is off again without a separate
  // note.
  EXPECT_EQ(LockFlagsOf(input.State()), NumLockFlag);
  EXPECT_TRUE(input.Arrived());
  EXPECT_EQ(Drain(input), (std::vector<KeyPress>{{'1', 0}}));
}

}  // namespace
}  // namespace almanor
