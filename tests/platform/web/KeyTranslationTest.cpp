// Browser keydowns as the PC keys the program reads, and which of them the browser must
// leave alone.

#include <gtest/gtest.h>

#include <vector>

#include "platform/web/KeyTranslation.h"

namespace almanor {
namespace {

using namespace key_state;

// One keydown and the two answers expected for it. They are independent: Alt alone gives the
// program no key and is still kept from the browser, while F11 gives no key and is left to it.
struct KeyCase {
  const char* what;
  // The character typed, the physical key's code and the modifiers held. The character is 0 when
  // the key types none.
  BrowserKey key;
  // Empty when the program gets nothing, which differs from a press holding zeros.
  std::optional<KeyPress> press;
  bool kept;
};

// A key that types has its code page 437 byte and scan code 0; an extended key has character 0 and
// is told by its scan code. These two helpers keep the halves from being mixed up in the table.
KeyPress Char(std::uint8_t c) { return {c, 0}; }
KeyPress Ext(std::uint8_t scan) { return {0, scan}; }

// Function keys count up from a base that depends on the modifier: F1 is 0x3B, or 0x54 with Shift,
// 0x5E with Ctrl and 0x68 with Alt, so Shift+F10 is 0x54 + 9 = 0x5D. Alt with a letter goes by the
// physical key and not by the character, which is why ç on KeyC still gives 0x2E. Ctrl and Alt
// together are taken as typing whenever a character came with them, so AltGr works. A keypad digit
// counts as typed when the event carries a character, and as a cursor key when it carries none.
const std::vector<KeyCase> Cases = {
    {"a letter", {U'a', "KeyA", 0}, Char('a'), true},
    {"a capital", {U'A', "KeyA", Shift}, Char('A'), true},
    {"a digit", {U'1', "Digit1", 0}, Char('1'), true},
    {"the space bar, which would scroll", {U' ', "Space", 0}, Char(' '), true},
    {"a slash, which would search", {U'/', "Slash", 0}, Char('/'), true},
    {"a character code page 437 has", {U'°', "Quote", 0}, Char(0xF8), true},
    {"a character code page 437 lacks", {U'€', "KeyE", 0}, std::nullopt, true},
    {"a character code page 437 shows for a control code", {U'♪', "KeyM", 0}, std::nullopt, true},
    {"a letter a dead key composed", {U'ê', "KeyE", 0}, Char(0x88), true},
    {"the dead key itself", {0, "BracketLeft", 0}, std::nullopt, false},
    {"Return", {0, "Enter", 0}, Char(13), true},
    {"the keypad's Enter", {0, "NumpadEnter", 0}, Char(13), true},
    {"Esc", {0, "Escape", 0}, Char(27), true},
    {"Backspace", {0, "Backspace", 0}, Char(8), true},
    {"Tab", {0, "Tab", 0}, Char(9), true},
    {"Shift+Tab, which leaves the screen", {0, "Tab", Shift}, std::nullopt, false},
    {"F1", {0, "F1", 0}, Ext(0x3B), true},
    {"F3, which would search", {0, "F3", 0}, Ext(0x3D), true},
    {"F5, which would reload", {0, "F5", 0}, Ext(0x3F), true},
    {"F10", {0, "F10", 0}, Ext(0x44), true},
    {"Shift+F1", {0, "F1", Shift}, Ext(0x54), true},
    {"Shift+F10", {0, "F10", Shift}, Ext(0x5D), true},
    {"F11, the browser's full screen", {0, "F11", 0}, std::nullopt, false},
    {"F12, the browser's tools", {0, "F12", 0}, std::nullopt, false},
    {"Home", {0, "Home", 0}, Ext(0x47), true},
    {"Up", {0, "ArrowUp", 0}, Ext(0x48), true},
    {"Page Up", {0, "PageUp", 0}, Ext(0x49), true},
    {"Left", {0, "ArrowLeft", 0}, Ext(0x4B), true},
    {"Right", {0, "ArrowRight", 0}, Ext(0x4D), true},
    {"End", {0, "End", 0}, Ext(0x4F), true},
    {"Down", {0, "ArrowDown", 0}, Ext(0x50), true},
    {"Page Down", {0, "PageDown", 0}, Ext(0x51), true},
    {"Ins", {0, "Insert", 0}, Ext(0x52), true},
    {"Del", {0, "Delete", 0}, Ext(0x53), true},
    {"Shift with an arrow", {0, "ArrowUp", Shift}, Ext(0x48), true},
    {"Ctrl+Left", {0, "ArrowLeft", Ctrl}, Ext(0x73), true},
    {"Alt+Left, which would go back a page", {0, "ArrowLeft", Alt}, Ext(0x9B), true},
    {"Ctrl+F1", {0, "F1", Ctrl}, Ext(0x5E), true},
    {"Alt+F1", {0, "F1", Alt}, Ext(0x68), true},
    {"the keypad's 7 with Num Lock", {U'7', "Numpad7", NumLock}, Char('7'), true},
    {"the keypad's 7 without Num Lock", {0, "Numpad7", 0}, Ext(0x47), true},
    {"the keypad's 2 without Num Lock", {0, "Numpad2", 0}, Ext(0x50), true},
    {"the keypad's 0 without Num Lock", {0, "Numpad0", 0}, Ext(0x52), true},
    {"the keypad's point without Num Lock", {0, "NumpadDecimal", 0}, Ext(0x53), true},
    {"Alt+C", {U'c', "KeyC", Alt}, Ext(0x2E), true},
    {"Alt+R", {U'r', "KeyR", Alt}, Ext(0x13), true},
    {"Alt+A, first of the letters", {U'a', "KeyA", Alt}, Ext(0x1E), true},
    {"Alt+Z, last of the letters", {U'z', "KeyZ", Alt}, Ext(0x2C), true},
    {"Alt+C typing another character (a Mac's Option)", {U'ç', "KeyC", Alt}, Ext(0x2E), true},
    {"Alt+1", {U'1', "Digit1", Alt}, Ext(0x78), true},
    {"Alt+0", {U'0', "Digit0", Alt}, Ext(0x81), true},
    {"Alt alone, which would open the menu bar", {0, "AltLeft", Alt}, std::nullopt, true},
    {"Alt with a key the PC gives nothing for", {U',', "Comma", Alt}, std::nullopt, false},
    {"Ctrl+Return", {0, "Enter", Ctrl}, std::nullopt, false},
    {"Ctrl+C, the browser's copy", {U'c', "KeyC", Ctrl}, std::nullopt, false},
    {"Ctrl+Alt typing a character (AltGr)", {U'@', "KeyQ", Ctrl | Alt}, Char('@'), true},
    {"a system shortcut", {U'a', "KeyA", Meta}, std::nullopt, false},
    {"Caps Lock itself", {0, "CapsLock", CapsLock}, std::nullopt, false},
    {"Shift itself", {0, "ShiftLeft", Shift}, std::nullopt, false},
};

// Each row is translated by a call of its own that takes the key alone, so rows can be added or
// moved freely. A new row needs both answers, since a wrong second one either takes a shortcut
// away from the browser or lets it act on a key the program also reads.
TEST(KeyTranslation, GivesThePcKeyAndKeepsTheBrowsersMeaningOut) {
  for (const KeyCase& c : Cases) {
    const TranslatedKey got = TranslateKey(c.key);
    EXPECT_EQ(got.press, c.press) << c.what;
    EXPECT_EQ(got.keepFromBrowser, c.kept) << c.what;
  }
}

// The flags are made from the modifier bits of a browser event, so they follow the lock's state
// and not the presses of the lock key.
TEST(KeyTranslation, LockFlagsComeFromTheEventsLockState) {
  EXPECT_EQ(LockFlagsOf(0), 0);
  EXPECT_EQ(LockFlagsOf(CapsLock), CapsLockFlag);
  EXPECT_EQ(LockFlagsOf(NumLock), NumLockFlag);
  // Shift and Alt are held in the same bits but must not leak into the lock flags.
  EXPECT_EQ(LockFlagsOf(CapsLock | NumLock | Shift | Alt), CapsLockFlag | NumLockFlag);
}

}  // namespace
}  // namespace almanor
