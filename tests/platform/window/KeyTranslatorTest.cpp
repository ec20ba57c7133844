// The window's key and text events as PC keys: what the BIOS would give for the same keys,
// with characters as the keyboard's layout makes them.

#include "platform/window/KeyTranslator.h"

#include <gtest/gtest.h>

#include <string>
#include <variant>
#include <vector>

namespace almanor {
namespace {

// One key-down event as a test writes it: the key's position, the keycode the layout gives it, and
// the modifiers held. The position and the keycode are set apart so that a case can make them
// disagree, as the German key at Y does with SDLK_z. Translate copies all three into an
// SDL_Keysym, and a case without a modifier means that none is held.
struct Down {
  SDL_Scancode scancode;
  SDL_Keycode sym;
  Uint16 mod = KMOD_NONE;
};
// One text event. It may hold several characters, or bytes that are not valid UTF-8, and it
// reaches the translator whole in a single call.
struct Text {
  std::string utf8;
};
using Event = std::variant<Down, Text>;

// A character with scan code 0, the form expected of keys that come from text events.
KeyPress Ord(std::uint8_t c) { return {c, 0}; }
// Character 0 with a scan code, the form of keys that have no character, such as Up or Alt+C.
KeyPress Ext(std::uint8_t s) { return {0, s}; }
// Both halves set, for keys decided at key-down that also have a character: Return, Ctrl+A, the
// keypad's digits.
KeyPress Key(std::uint8_t c, std::uint8_t s) { return {c, s}; }

// A key with the keycode its position has on a US layout.
SDL_Keycode UsKeycode(SDL_Scancode scancode) {
  // Scancodes and keycodes both run from A to Z without a gap, so the offset carries over: C is 2
  // past A, which gives SDLK_c.
  if (scancode >= SDL_SCANCODE_A && scancode <= SDL_SCANCODE_Z) return SDLK_a + (scancode - SDL_SCANCODE_A);
  if (scancode >= SDL_SCANCODE_1 && scancode <= SDL_SCANCODE_9) return SDLK_1 + (scancode - SDL_SCANCODE_1);
  // Zero needs a case of its own because its scancode follows 9 while its character precedes 1;
  // carried on from the line above, it would come out as ':', nine past '1'.
  if (scancode == SDL_SCANCODE_0) return SDLK_0;
  // SDL forms the keycode of a key without a character, such as F1 or Up, from its scancode and a
  // marker bit.
  return SDL_SCANCODE_TO_KEYCODE(scancode);
}
Down Us(SDL_Scancode scancode, Uint16 mod = KMOD_NONE) { return {scancode, UsKeycode(scancode), mod}; }

// What one run of events produced. Keys and commands are kept apart so that a test can check that
// an event gave the one and not the other.
struct Translation {
  std::vector<KeyPress> keys;
  std::vector<WindowCommand> commands;
};

// The events as the window receives them, then a settle once they are drained.
Translation Translate(const std::vector<Event>& events) {
  // A new translator for each run, so neither waiting keys nor a half-decided Alt press carries
  // over from one case to the next.
  KeyTranslator translator;
  Translation out;
  for (const Event& event : events) {
    if (const auto* down = std::get_if<Down>(&event)) {
      SDL_Keysym key{};
      key.scancode = down->scancode;
      key.sym = down->sym;
      key.mod = down->mod;
      // Keys are not fetched here but left waiting until every event is in, so the limit on
      // waiting keys applies to the whole run.
      if (const auto command = translator.KeyDown(key)) out.commands.push_back(*command);
    } else {
      translator.Text(std::get<Text>(event).utf8);
    }
  }
  // An Alt press may still be followed by text that changes its meaning, as AltGr+Q is by "@".
  // Settling before the first key is taken marks the point where no more text will come, so that
  // Alt+R without text can still count as Alt+R.
  translator.Settle();
  while (const auto key = translator.NextKey()) out.keys.push_back(*key);
  return out;
}

// One row of a table: a label for the failure message, the events, and the complete list of keys
// expected. An empty list means that the events must give no key.
struct Case {
  const char* what;
  std::vector<Event> events;
  std::vector<KeyPress> keys;
};

// Compares whole lists, so a key too many, a missing one or a changed order fails as well as a
// wrong code. No row may give a window command. A failing row does not stop the rows after it.
void ExpectKeys(const std::vector<Case>& cases) {
  for (const Case& c : cases) {
    const Translation got = Translate(c.events);
    EXPECT_EQ(got.keys, c.keys) << c.what;
    EXPECT_TRUE(got.commands.empty()) << c.what;
  }
}

// The key-down of a letter adds nothing, or each letter would arrive twice. Text is judged
// character by character: "año" gives three keys, and an emoji between a and b is lost without
// them. In "\xC3" "a\x80" the lead byte lacks its continuation and the last byte lacks its lead,
// so only the a is left. The arrow ← is code page 437's picture of 1Bh; passed on as that code it
// would act as Esc.
TEST(KeyTranslator, CharactersComeFromTextInput) {
  ExpectKeys({
      {"a letter: its key gives nothing, its text the character", {Us(SDL_SCANCODE_A), Text{"a"}}, {Ord('a')}},
      {"Shift or Caps Lock: the text says which case", {Us(SDL_SCANCODE_A, KMOD_CAPS), Text{"A"}}, {Ord('A')}},
      {"a digit on the main block", {Us(SDL_SCANCODE_1), Text{"1"}}, {Ord('1')}},
      {"space", {Us(SDL_SCANCODE_SPACE), Text{" "}}, {Ord(' ')}},
      {"German layout: the key at Y types z", {Down{SDL_SCANCODE_Y, SDLK_z}, Text{"z"}}, {Ord('z')}},
      {"French layout: the key at Q types a", {Down{SDL_SCANCODE_Q, SDLK_a}, Text{"a"}}, {Ord('a')}},
      {"German layout: a-umlaut is code page 437's 84h", {Down{SDL_SCANCODE_APOSTROPHE, 0xE4}, Text{"ä"}}, {Ord(0x84)}},
      {"French layout: e-acute is 82h", {Down{SDL_SCANCODE_2, 0xE9}, Text{"é"}}, {Ord(0x82)}},
      {"a dead key then a letter: the composed character", {Down{SDL_SCANCODE_LEFTBRACKET, 0x40000000}, Down{SDL_SCANCODE_E, SDLK_e}, Text{"ê"}}, {Ord(0x88)}},
      {"the degree sign", {Text{"°"}}, {Ord(0xF8)}},
      {"a pound sign from a UK layout", {Down{SDL_SCANCODE_3, SDLK_3, KMOD_LSHIFT}, Text{"£"}}, {Ord(0x9C)}},
      {"a character code page 437 lacks is dropped", {Down{SDL_SCANCODE_E, SDLK_e}, Text{"€"}}, {}},
      {"an input method's several characters, in order", {Text{"año"}}, {Ord('a'), Ord(0xA4), Ord('o')}},
      {"a character outside the plane: dropped, the rest kept", {Text{"a\xF0\x9F\x98\x80" "b"}}, {Ord('a'), Ord('b')}},
      {"broken UTF-8 is skipped", {Text{"\xC3" "a\x80"}}, {Ord('a')}},
      {"the pictures of control codes never become those codes", {Text{"♪►←⌂"}}, {}},
  });
}

// These keys are complete at key-down, so text that follows must not add a second one: Tab with
// its "\t" is one key. Ctrl with a letter gives the letter's place in the alphabet, from A as 1 to
// Z as 26 (1Ah), with either Ctrl key. For Ctrl+2 the text has to be dropped too, or a plain 2
// would appear.
TEST(KeyTranslator, ControlKeysGiveTheirCodesAndScanCodes) {
  ExpectKeys({
      {"Return", {Us(SDL_SCANCODE_RETURN)}, {Key('\r', 0x1C)}},
      {"Esc", {Us(SDL_SCANCODE_ESCAPE)}, {Key(0x1B, 0x01)}},
      {"Backspace", {Us(SDL_SCANCODE_BACKSPACE)}, {Key(0x08, 0x0E)}},
      {"Tab, whose text is not a second Tab", {Us(SDL_SCANCODE_TAB), Text{"\t"}}, {Key(0x09, 0x0F)}},
      {"Shift+Tab", {Us(SDL_SCANCODE_TAB, KMOD_LSHIFT)}, {Ext(0x0F)}},
      {"Ctrl+A is code 1 on A's scan code", {Us(SDL_SCANCODE_A, KMOD_LCTRL)}, {Key(0x01, 0x1E)}},
      {"Ctrl+Z", {Us(SDL_SCANCODE_Z, KMOD_RCTRL)}, {Key(0x1A, 0x2C)}},
      {"Ctrl with a digit gives nothing, whatever its text", {Us(SDL_SCANCODE_2, KMOD_LCTRL), Text{"2"}}, {}},
  });
}

// F1 to F10 run from 3Bh to 44h, but F11 and F12 are 85h and 86h, so one offset cannot serve all
// twelve. Shift, Ctrl and Alt each move F1 to F10 to a run of their own: Alt+F1 is 68h, and
// Alt+F10 nine further, 71h. On the cursor keys Ctrl and Alt change the code, while Shift and Num
// Lock leave it alone.
TEST(KeyTranslator, ExtendedKeysGiveTheirScanCodes) {
  ExpectKeys({
      {"Up", {Us(SDL_SCANCODE_UP)}, {Ext(0x48)}},          {"Down", {Us(SDL_SCANCODE_DOWN)}, {Ext(0x50)}},
      {"Left", {Us(SDL_SCANCODE_LEFT)}, {Ext(0x4B)}},      {"Right", {Us(SDL_SCANCODE_RIGHT)}, {Ext(0x4D)}},
      {"Home", {Us(SDL_SCANCODE_HOME)}, {Ext(0x47)}},      {"End", {Us(SDL_SCANCODE_END)}, {Ext(0x4F)}},
      {"PgUp", {Us(SDL_SCANCODE_PAGEUP)}, {Ext(0x49)}},    {"PgDn", {Us(SDL_SCANCODE_PAGEDOWN)}, {Ext(0x51)}},
      {"Ins", {Us(SDL_SCANCODE_INSERT)}, {Ext(0x52)}},     {"Del", {Us(SDL_SCANCODE_DELETE)}, {Ext(0x53)}},
      {"F1", {Us(SDL_SCANCODE_F1)}, {Ext(0x3B)}},          {"F2", {Us(SDL_SCANCODE_F2)}, {Ext(0x3C)}},
      {"F5", {Us(SDL_SCANCODE_F5)}, {Ext(0x3F)}},          {"F9", {Us(SDL_SCANCODE_F9)}, {Ext(0x43)}},
      {"F10", {Us(SDL_SCANCODE_F10)}, {Ext(0x44)}},        {"F11", {Us(SDL_SCANCODE_F11)}, {Ext(0x85)}},
      {"F12", {Us(SDL_SCANCODE_F12)}, {Ext(0x86)}},
      {"Shift+F1", {Us(SDL_SCANCODE_F1, KMOD_LSHIFT)}, {Ext(0x54)}},
      {"Ctrl+F1", {Us(SDL_SCANCODE_F1, KMOD_LCTRL)}, {Ext(0x5E)}},
      {"Alt+F1", {Us(SDL_SCANCODE_F1, KMOD_LALT)}, {Ext(0x68)}},
      {"Alt+F10", {Us(SDL_SCANCODE_F10, KMOD_RALT)}, {Ext(0x71)}},
      {"Shift+F12", {Us(SDL_SCANCODE_F12, KMOD_RSHIFT)}, {Ext(0x88)}},
      {"Ctrl+F11", {Us(SDL_SCANCODE_F11, KMOD_LCTRL)}, {Ext(0x89)}},
      {"Shift with a cursor key is the key", {Us(SDL_SCANCODE_HOME, KMOD_LSHIFT)}, {Ext(0x47)}},
      {"Ctrl+Left", {Us(SDL_SCANCODE_LEFT, KMOD_LCTRL)}, {Ext(0x73)}},
      {"Ctrl+PgUp", {Us(SDL_SCANCODE_PAGEUP, KMOD_RCTRL)}, {Ext(0x84)}},
      {"Alt+Up", {Us(SDL_SCANCODE_UP, KMOD_LALT)}, {Ext(0x98)}},
      {"Alt+Del", {Us(SDL_SCANCODE_DELETE, KMOD_LALT)}, {Ext(0xA3)}},
      {"the cursor keys are the same with Num Lock", {Us(SDL_SCANCODE_UP, KMOD_NUM)}, {Ext(0x48)}},
      {"a key the PC has not gives nothing", {Us(SDL_SCANCODE_PRINTSCREEN)}, {}},
      {"a modifier alone gives nothing", {Us(SDL_SCANCODE_LSHIFT, KMOD_LSHIFT)}, {}},
  });
}

// Digits come when exactly one of Num Lock and Shift is on; with both or neither the key moves the
// cursor. Either way the scan code is the same: 8 is 48h with the character '8', or 48h with
// character 0 for Up. The digit is made at key-down, so the text event after it must be swallowed.
// The operator keys and Enter give their characters without Num Lock.
TEST(KeyTranslator, KeypadFollowsNumLockWithShiftReversingIt) {
  ExpectKeys({
      {"8 without Num Lock: Up", {Us(SDL_SCANCODE_KP_8)}, {Ext(0x48)}},
      {"8 with Num Lock: the digit on the keypad's scan code, its text not again", {Us(SDL_SCANCODE_KP_8, KMOD_NUM), Text{"8"}}, {Key('8', 0x48)}},
      {"8 with Num Lock and Shift: Up", {Us(SDL_SCANCODE_KP_8, KMOD_NUM | KMOD_LSHIFT)}, {Ext(0x48)}},
      {"8 with Shift alone: the digit", {Us(SDL_SCANCODE_KP_8, KMOD_RSHIFT), Text{"8"}}, {Key('8', 0x48)}},
      {"4 with Ctrl: Ctrl+Left", {Us(SDL_SCANCODE_KP_4, KMOD_LCTRL)}, {Ext(0x73)}},
      {"7 without: Home", {Us(SDL_SCANCODE_KP_7)}, {Ext(0x47)}},
      {"9 without: PgUp", {Us(SDL_SCANCODE_KP_9)}, {Ext(0x49)}},
      {"4 without: Left", {Us(SDL_SCANCODE_KP_4)}, {Ext(0x4B)}},
      {"6 without: Right", {Us(SDL_SCANCODE_KP_6)}, {Ext(0x4D)}},
      {"1 without: End", {Us(SDL_SCANCODE_KP_1)}, {Ext(0x4F)}},
      {"2 without: Down", {Us(SDL_SCANCODE_KP_2)}, {Ext(0x50)}},
      {"3 without: PgDn", {Us(SDL_SCANCODE_KP_3)}, {Ext(0x51)}},
      {"0 without: Ins", {Us(SDL_SCANCODE_KP_0)}, {Ext(0x52)}},
      {"period without: Del", {Us(SDL_SCANCODE_KP_PERIOD)}, {Ext(0x53)}},
      {"5 without: nothing", {Us(SDL_SCANCODE_KP_5)}, {}},
      {"5 with Num Lock", {Us(SDL_SCANCODE_KP_5, KMOD_NUM), Text{"5"}}, {Key('5', 0x4C)}},
      {"0 with Num Lock", {Us(SDL_SCANCODE_KP_0, KMOD_NUM), Text{"0"}}, {Key('0', 0x52)}},
      {"period with Num Lock", {Us(SDL_SCANCODE_KP_PERIOD, KMOD_NUM), Text{"."}}, {Key('.', 0x53)}},
      {"Enter", {Us(SDL_SCANCODE_KP_ENTER)}, {Key('\r', 0x1C)}},
      {"slash", {Us(SDL_SCANCODE_KP_DIVIDE), Text{"/"}}, {Key('/', 0x35)}},
      {"star", {Us(SDL_SCANCODE_KP_MULTIPLY), Text{"*"}}, {Key('*', 0x37)}},
      {"minus", {Us(SDL_SCANCODE_KP_MINUS), Text{"-"}}, {Key('-', 0x4A)}},
      {"plus, with or without Num Lock", {Us(SDL_SCANCODE_KP_PLUS, KMOD_NUM), Text{"+"}}, {Key('+', 0x4E)}},
  });
}

// The text decides what Alt meant. None, or the key's own letter in either case, makes it an Alt
// key; a different character means the layout typed it, so AltGr+Q with "@" gives '@' and no
// Alt+Q. AltGr+E with the euro sign gives neither. The letter is taken from the keycode, not the
// position: the French key at Q gives A's 1Eh. Digits count from 1 at 78h, so 5 is 7Ch, and 0
// comes after 9 at 81h.
TEST(KeyTranslator, AltWithALetterOrDigitGivesItsScanCode) {
  ExpectKeys({
      {"Alt+C, whose text is its own letter", {Us(SDL_SCANCODE_LALT, KMOD_LALT), Us(SDL_SCANCODE_C, KMOD_LALT), Text{"c"}}, {Ext(0x2E)}},
      {"Alt+R with no text at all", {Us(SDL_SCANCODE_R, KMOD_LALT)}, {Ext(0x13)}},
      {"Alt+C with Caps Lock: the capital is still its letter", {Us(SDL_SCANCODE_C, KMOD_LALT | KMOD_CAPS), Text{"C"}}, {Ext(0x2E)}},
      {"right Alt on a US layout is Alt too", {Us(SDL_SCANCODE_C, KMOD_RALT), Text{"c"}}, {Ext(0x2E)}},
      {"Alt+Q", {Us(SDL_SCANCODE_Q, KMOD_LALT)}, {Ext(0x10)}},
      {"Alt+P", {Us(SDL_SCANCODE_P, KMOD_LALT)}, {Ext(0x19)}},
      {"Alt+A", {Us(SDL_SCANCODE_A, KMOD_LALT)}, {Ext(0x1E)}},
      {"Alt+L", {Us(SDL_SCANCODE_L, KMOD_LALT)}, {Ext(0x26)}},
      {"Alt+Z", {Us(SDL_SCANCODE_Z, KMOD_LALT)}, {Ext(0x2C)}},
      {"Alt+M", {Us(SDL_SCANCODE_M, KMOD_LALT)}, {Ext(0x32)}},
      {"French layout: Alt with the key at Q is Alt+A", {Down{SDL_SCANCODE_Q, SDLK_a, KMOD_LALT}, Text{"a"}}, {Ext(0x1E)}},
      {"German AltGr+Q types @", {Down{SDL_SCANCODE_Q, SDLK_q, KMOD_RALT}, Text{"@"}}, {Ord('@')}},
      {"German AltGr+E: the euro sign, which code page 437 lacks", {Down{SDL_SCANCODE_E, SDLK_e, KMOD_RALT}, Text{"€"}}, {}},
      {"Alt+5, whose text is its own digit", {Us(SDL_SCANCODE_5, KMOD_LALT), Text{"5"}}, {Ext(0x7C)}},
      {"Alt+1", {Us(SDL_SCANCODE_1, KMOD_LALT)}, {Ext(0x78)}},
      {"Alt+0", {Us(SDL_SCANCODE_0, KMOD_LALT)}, {Ext(0x81)}},
      {"Alt with another key gives nothing, whatever its text", {Us(SDL_SCANCODE_SLASH, KMOD_LALT), Text{"/"}}, {}},
      {"Alt+C then a letter: both, in order", {Us(SDL_SCANCODE_C, KMOD_LALT), Us(SDL_SCANCODE_B), Text{"b"}}, {Ext(0x2E), Ord('b')}},
      {"German AltGr+7 types {", {Down{SDL_SCANCODE_7, SDLK_7, KMOD_RALT}, Text{"{"}}, {Ord('{')}},
  });
}

// KeyDown returns these as commands, and they must leave no key behind for the program. Both Alt
// keys, both Ctrl keys and both Enter keys count.
TEST(KeyTranslator, AltEnterAndCtrlF5BelongToTheWindow) {
  struct Command {
    const char* what;
    Down key;
    WindowCommand command;
  };
  const std::vector<Command> cases = {
      {"Alt+Enter", Us(SDL_SCANCODE_RETURN, KMOD_LALT), WindowCommand::ToggleFullScreen},
      {"right Alt+Enter", Us(SDL_SCANCODE_RETURN, KMOD_RALT), WindowCommand::ToggleFullScreen},
      {"Alt+keypad Enter", Us(SDL_SCANCODE_KP_ENTER, KMOD_LALT | KMOD_NUM), WindowCommand::ToggleFullScreen},
      {"Ctrl+F5", Us(SDL_SCANCODE_F5, KMOD_LCTRL), WindowCommand::SaveScreenshot},
      {"right Ctrl+F5", Us(SDL_SCANCODE_F5, KMOD_RCTRL), WindowCommand::SaveScreenshot},
  };
  for (const Command& c : cases) {
    const Translation got = Translate({c.key});
    // Compared with a list of exactly one, so a command given twice for one press fails too.
    EXPECT_EQ(got.commands, std::vector<WindowCommand>{c.command}) << c.what;
    EXPECT_TRUE(got.keys.empty()) << c.what;
  }
}

// Keys made at key-down and keys made from text share one order. The ten events here give seven
// keys, since each of the three characters takes a key-down and a text.
TEST(KeyTranslator, KeysWaitInTheOrderTyped) {
  const Translation got = Translate({Us(SDL_SCANCODE_1), Text{"1"}, Us(SDL_SCANCODE_RETURN), Us(SDL_SCANCODE_C),
                                     Text{"c"}, Us(SDL_SCANCODE_A), Text{"a"}, Us(SDL_SCANCODE_RETURN),
                                     Us(SDL_SCANCODE_F1), Us(SDL_SCANCODE_ESCAPE)});
  // The extra parentheses keep the commas inside the braces from splitting the macro's arguments.
  EXPECT_EQ(got.keys, (std::vector<KeyPress>{Ord('1'), Key('\r', 0x1C), Ord('c'), Ord('a'), Key('\r', 0x1C),
                                             Ext(0x3B), Key(0x1B, 0x01)}));
}

// When the queue is full the newest key is lost and the oldest stay, whether it comes from text,
// from a key-down or from an Alt press that is decided late.
TEST(KeyTranslator, FifteenKeysWaitAtMostAndTheRestAreLost) {
  // A paste arrives as text events of up to 32 bytes each.
  std::vector<Event> paste;
  // The division gives 31 texts of 32 characters, 992 in all. Each text repeats one letter and the
  // first is all a's, so any other letter among the fifteen kept would show that a later key had
  // pushed out an earlier one.
  for (int i = 0; i < 1000 / 32; ++i) paste.push_back(Text{std::string(32, static_cast<char>('a' + i % 26))});
  std::vector<Event> returns(20, Us(SDL_SCANCODE_RETURN));
  std::vector<Event> fifteenThenAlt(15, Us(SDL_SCANCODE_F1));
  // The Alt press comes last and without text, so it is still subject to the limit when Settle
  // decides it.
  fifteenThenAlt.push_back(Us(SDL_SCANCODE_C, KMOD_LALT));
  ExpectKeys({
      {"a thousand characters pasted", paste, std::vector<KeyPress>(15, Ord('a'))},
      {"twenty Returns", returns, std::vector<KeyPress>(15, Key('\r', 0x1C))},
      {"Alt+C after fifteen keys", fifteenThenAlt, std::vector<KeyPress>(15, Ext(0x3B))},
  });
}

TEST(KeyTranslator, AKeyTakenMakesRoomForOneMore) {
  KeyTranslator translator;
  // Of the 26 letters a to o are kept, fifteen in all, and p to z are lost. Taking a and b below
  // leaves thirteen waiting and room for two.
  for (char c = 'a'; c <= 'z'; ++c) translator.Text(std::string(1, c));
  EXPECT_EQ(translator.NextKey(), Ord('a'));
  EXPECT_EQ(translator.NextKey(), Ord('b'));
  // The limit applies to each character, not to the whole text: X and Y fill the two places and Z
  // is lost.
  translator.Text("XYZ");
  std::vector<KeyPress> waiting;
  while (const auto key = translator.NextKey()) waiting.push_back(*key);
  std::vector<KeyPress> expected;
  for (char c = 'c'; c <= 'o'; ++c) expected.push_back(Ord(static_cast<std::uint8_t>(c)));
  expected.push_back(Ord('X'));
  expected.push_back(Ord('Y'));
  EXPECT_EQ(waiting, expected) << "the thirteen kept of the first run, then two of the three that fit";
}

// Only Caps Lock and Num Lock have a flag. Shift, Ctrl, Alt and Scroll Lock must add nothing,
// whether alone or beside a lock that counts.
TEST(KeyTranslator, LockFlagsFollowTheKeyboardsLocks) {
  struct Lock {
    Uint16 modifiers;
    std::uint8_t flags;
  };
  const std::vector<Lock> cases = {
      {KMOD_NONE, 0},
      {KMOD_CAPS, CapsLockFlag},
      {KMOD_NUM, NumLockFlag},
      {KMOD_CAPS | KMOD_NUM, CapsLockFlag | NumLockFlag},
      {KMOD_LSHIFT | KMOD_LCTRL | KMOD_LALT | KMOD_MODE | KMOD_SCROLL, 0},
      {KMOD_RSHIFT | KMOD_NUM, NumLockFlag},
  };
  // The modifiers are a bit mask, so a failure prints them in hexadecimal.
  for (const Lock& c : cases) EXPECT_EQ(LockFlagsOf(c.modifiers), c.flags) << std::hex << c.modifiers;
}

}  // namespace
}  // namespace almanor
