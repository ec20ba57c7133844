/*
 * Checks how the bytes read from a terminal become PC key presses, either characters of code page
 * 437 or scan codes of extended keys, and how the terminal's own answers are kept apart from
 * typing. Bytes enter through Feed together with a time, Settle ends whatever has waited too long,
 * and NextKey hands out the finished keys in order, while recognised answers are read from
 * Answers. The tables run through Decode, which performs these steps in that order. Time is an
 * argument throughout, so the waits are tested to the nanosecond without sleeping.
 */
#include "platform/terminal/KeyDecoder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace almanor {
namespace {

// Times are counted in nanoseconds; this is also the default gap between chunks, short enough for
// split sequences to join.
constexpr std::int64_t Millisecond = 1'000'000;

KeyPress Ord(std::uint8_t c) { return {c, 0}; }
// An extended key: character 0 marks it, and the scan code tells which key it is.
KeyPress Ext(std::uint8_t s) { return {0, s}; }
// Valid for 1 to 10 only, where the scan codes follow one another: F(10) is F1 + 9. F11 and F12
// lie elsewhere, at 85h and 86h, and are written out in the tables.
std::uint8_t F(int n) { return static_cast<std::uint8_t>(scan::F1 + n - 1); }

// Takes the keys out of the decoder, so a second call returns only what has come in since.
std::vector<KeyPress> Keys(KeyDecoder& decoder) {
  std::vector<KeyPress> keys;
  while (auto key = decoder.NextKey()) keys.push_back(*key);
  return keys;
}

// Feeds each chunk `gap` after the one before, then lets every wait run out.
std::vector<KeyPress> Decode(KeyDecoder& decoder, const std::vector<std::string>& chunks,
                             std::int64_t gap = Millisecond) {
  std::int64_t now = 0;
  for (const std::string& chunk : chunks) {
    decoder.Feed(chunk, now);
    now += gap;
  }
  // The last chunk already lies one gap back. The reply wait on top outlasts the shorter wait for
  // a key's sequence as well, so an unfinished key and an unended string are both over.
  decoder.Settle(now + ReplyWaitNanoseconds);
  EXPECT_FALSE(decoder.SettleDeadline()) << "settling leaves nothing waiting";
  return Keys(decoder);
}

std::vector<KeyPress> Decode(const std::vector<std::string>& chunks, bool utf8 = true) {
  // A new decoder for each call, so that no half sequence or earlier answer carries over from one
  // case to the next.
  KeyDecoder decoder(utf8);
  return Decode(decoder, chunks);
}

// An empty key list means that the bytes must be swallowed without a trace; family only labels a
// failure.
struct Case {
  const char* family;
  std::string bytes;
  std::vector<KeyPress> keys;
};

void ExpectCases(const std::vector<Case>& cases) {
  // The message leaves out the first byte, mostly an ESC that would act on the terminal showing
  // it. A case therefore needs at least one byte, or substr throws while the message is built.
  for (const Case& c : cases) EXPECT_EQ(Decode({c.bytes}), c.keys) << c.family << ": " << c.bytes.substr(1);
}

// The numbers before the tilde have holes, F5 being 15 but F6 17, so they cannot be turned into
// scan codes by adding a constant.
TEST(KeyDecoder, XtermSequences) {
  ExpectCases({
      {"xterm F1", "\x1bOP", {Ext(F(1))}},      {"xterm F2", "\x1bOQ", {Ext(F(2))}},
      {"xterm F3", "\x1bOR", {Ext(F(3))}},      {"xterm F4", "\x1bOS", {Ext(F(4))}},
      {"xterm F5", "\x1b[15~", {Ext(F(5))}},    {"xterm F6", "\x1b[17~", {Ext(F(6))}},
      {"xterm F7", "\x1b[18~", {Ext(F(7))}},    {"xterm F8", "\x1b[19~", {Ext(F(8))}},
      {"xterm F9", "\x1b[20~", {Ext(F(9))}},    {"xterm F10", "\x1b[21~", {Ext(F(10))}},
      {"xterm up", "\x1b[A", {Ext(scan::Up)}},  {"xterm down", "\x1b[B", {Ext(scan::Down)}},
      {"xterm right", "\x1b[C", {Ext(scan::Right)}}, {"xterm left", "\x1b[D", {Ext(scan::Left)}},
      {"xterm app up", "\x1bOA", {Ext(scan::Up)}}, {"xterm app left", "\x1bOD", {Ext(scan::Left)}},
      {"xterm home", "\x1b[H", {Ext(scan::Home)}}, {"xterm end", "\x1b[F", {Ext(scan::End)}},
      {"xterm app home", "\x1bOH", {Ext(scan::Home)}}, {"xterm app end", "\x1bOF", {Ext(scan::End)}},
      {"xterm ins", "\x1b[2~", {Ext(scan::Ins)}}, {"xterm del", "\x1b[3~", {Ext(scan::Del)}},
      {"xterm F1 as CSI", "\x1b[P", {Ext(F(1))}},
  });
}

TEST(KeyDecoder, Vt220AndRxvtSequences) {
  ExpectCases({
      {"vt220 F1", "\x1b[11~", {Ext(F(1))}},  {"vt220 F4", "\x1b[14~", {Ext(F(4))}},
      {"vt220 F5", "\x1b[15~", {Ext(F(5))}},  {"vt220 F10", "\x1b[21~", {Ext(F(10))}},
      {"vt220 home", "\x1b[1~", {Ext(scan::Home)}}, {"vt220 end", "\x1b[4~", {Ext(scan::End)}},
      {"rxvt home", "\x1b[7~", {Ext(scan::Home)}},  {"rxvt end", "\x1b[8~", {Ext(scan::End)}},
      {"rxvt F2", "\x1b[12~", {Ext(F(2))}},   {"rxvt F3", "\x1b[13~", {Ext(F(3))}},
  });
}

// The second bracket belongs to the key. By the general syntax it could end the sequence, and the
// letter after it would then be typed: F1 would give an A.
TEST(KeyDecoder, LinuxConsoleSequences) {
  ExpectCases({
      {"linux F1", "\x1b[[A", {Ext(F(1))}}, {"linux F3", "\x1b[[C", {Ext(F(3))}},
      {"linux F5", "\x1b[[E", {Ext(F(5))}}, {"linux F6", "\x1b[17~", {Ext(F(6))}},
      {"linux F10", "\x1b[21~", {Ext(F(10))}}, {"linux home", "\x1b[1~", {Ext(scan::Home)}},
      {"linux end", "\x1b[4~", {Ext(scan::End)}}, {"linux up", "\x1b[A", {Ext(scan::Up)}},
  });
}

TEST(KeyDecoder, TmuxAndScreenSequences) {
  ExpectCases({
      {"tmux F1", "\x1bOP", {Ext(F(1))}},   {"tmux F10", "\x1b[21~", {Ext(F(10))}},
      {"tmux home", "\x1b[1~", {Ext(scan::Home)}}, {"tmux end", "\x1b[4~", {Ext(scan::End)}},
      {"tmux app down", "\x1bOB", {Ext(scan::Down)}}, {"tmux ins", "\x1b[2~", {Ext(scan::Ins)}},
  });
}

// Both line ends give 13 and both backspaces 8. UTF-8 characters are turned into code page 437,
// C3h BCh into 81h, and those without a place there give nothing. NUL gives nothing either; its
// case is built with a length because a literal would end at the zero.
TEST(KeyDecoder, OrdinaryKeys) {
  ExpectCases({
      {"return CR", "\r", {Ord(13)}},       {"return LF", "\n", {Ord(13)}},
      {"tab", "\t", {Ord(9)}},              {"backspace DEL", "\x7f", {Ord(8)}},
      {"backspace ^H", "\x08", {Ord(8)}},   {"control A", "\x01", {Ord(1)}},
      {"letters", "aZ5", {Ord('a'), Ord('Z'), Ord('5')}},
      {"u diaeresis", "\xC3\xBC", {Ord(0x81)}}, {"box drawing", "\xE2\x94\x80", {Ord(0xC4)}},
      {"pound sign", "\xC2\xA3", {Ord(0x9C)}},
      {"no code page 437 form", "\xE2\x82\xAC", {}},  // the euro sign
      {"NUL", std::string(1, '\0'), {}},
  });
}

// A meta-bit key is the letter plus 80h: c is 63h and arrives as E3h. In UTF-8 that byte also
// begins a three-byte character, so it counts as Alt only when no continuation byte follows, as
// with the a after it here. The literals are split after the ESC because a hex escape would take
// the c as another digit.
TEST(KeyDecoder, EscapeAndAlt) {
  ExpectCases({
      {"Esc alone", "\x1b", {Ord(27)}},
      {"Alt+C", "\x1b" "c", {Ext(scan::AltC)}},  {"Alt+Shift+C", "\x1b" "C", {Ext(scan::AltC)}},
      {"Alt+R", "\x1br", {Ext(scan::AltR)}},     {"Alt+X", "\x1bx", {Ext(0x2D)}},
      {"meta-bit Alt+C", "\xE3", {Ext(scan::AltC)}}, {"meta-bit Alt+R", "\xF2", {Ext(scan::AltR)}},
      {"meta-bit Alt+C then a", "\xE3" "a", {Ext(scan::AltC), Ord('a')}},
      {"Esc Esc", "\x1b\x1b", {Ord(27), Ord(27)}},
  });
  EXPECT_EQ(Decode({"\xE3"}, false), std::vector<KeyPress>{Ext(scan::AltC)});
  EXPECT_EQ(Decode({"\xF2" "x"}, false), (std::vector<KeyPress>{Ext(scan::AltR), Ord('x')}));
}

TEST(KeyDecoder, PageKeysAndF11F12) {
  ExpectCases({
      {"xterm page up", "\x1b[5~", {Ext(0x49)}},   {"xterm page down", "\x1b[6~", {Ext(0x51)}},
      {"xterm F11", "\x1b[23~", {Ext(0x85)}},      {"xterm F12", "\x1b[24~", {Ext(0x86)}},
      {"screen page up", "\x1b[5~", {Ext(0x49)}},  {"linux F12", "\x1b[24~", {Ext(0x86)}},
  });
}

// The PC's own forms: Ctrl and Alt have scan codes of their own, Shift with a cursor key
// is the plain key, Shift with a function key has its own.
TEST(KeyDecoder, ModifiedCursorAndFunctionKeys) {
  // The modifier parameter is one plus a sum of Shift 1, Alt 2, Ctrl 4 and Meta 8. So 5 is Ctrl, 6
  // is Ctrl with Shift, where Ctrl decides, and 9 is Meta, which counts as Alt. In rxvt the last
  // byte tells instead: ^ for Ctrl, $ for Shift, @ for both. Function keys count up from F1 in
  // each group: Ctrl+F1 is 5Eh, so Ctrl+F5 is 62h.
  ExpectCases({
      {"xterm ctrl up", "\x1b[1;5A", {Ext(0x8D)}},     {"xterm ctrl down", "\x1b[1;5B", {Ext(0x91)}},
      {"xterm ctrl right", "\x1b[1;5C", {Ext(0x74)}},  {"xterm ctrl left", "\x1b[1;5D", {Ext(0x73)}},
      {"xterm shift up", "\x1b[1;2A", {Ext(scan::Up)}}, {"xterm shift left", "\x1b[1;2D", {Ext(scan::Left)}},
      {"xterm alt up", "\x1b[1;3A", {Ext(0x98)}},      {"xterm meta down", "\x1b[1;9B", {Ext(0xA0)}},
      {"xterm ctrl+shift right", "\x1b[1;6C", {Ext(0x74)}},
      {"xterm ctrl home", "\x1b[1;5H", {Ext(0x77)}},   {"xterm ctrl end", "\x1b[1;5F", {Ext(0x75)}},
      {"xterm ctrl page up", "\x1b[5;5~", {Ext(0x84)}}, {"xterm ctrl page down", "\x1b[6;5~", {Ext(0x76)}},
      {"xterm shift page up", "\x1b[5;2~", {Ext(0x49)}}, {"xterm ctrl del", "\x1b[3;5~", {Ext(0x93)}},
      {"xterm shift F1", "\x1b[1;2P", {Ext(0x54)}},    {"xterm ctrl F5", "\x1b[15;5~", {Ext(0x62)}},
      {"xterm alt F10", "\x1b[21;3~", {Ext(0x71)}},    {"xterm shift F12", "\x1b[24;2~", {Ext(0x88)}},
      {"xterm alt F11", "\x1b[23;3~", {Ext(0x8B)}},    {"xterm ctrl F12", "\x1b[24;5~", {Ext(0x8A)}},
      {"old xterm ctrl up", "\x1bO5A", {Ext(0x8D)}},   {"old xterm shift F1", "\x1bO2P", {Ext(0x54)}},
      {"rxvt shift up", "\x1b[a", {Ext(scan::Up)}},    {"rxvt shift right", "\x1b[c", {Ext(scan::Right)}},
      {"rxvt ctrl up", "\x1bOa", {Ext(0x8D)}},         {"rxvt ctrl left", "\x1bOd", {Ext(0x73)}},
      {"rxvt ctrl page up", "\x1b[5^", {Ext(0x84)}},   {"rxvt shift page down", "\x1b[6$", {Ext(0x51)}},
      {"rxvt ctrl home", "\x1b[7^", {Ext(0x77)}},      {"rxvt ctrl F1", "\x1b[11^", {Ext(0x5E)}},
      {"rxvt shift F11", "\x1b[23$", {Ext(0x87)}},     {"rxvt ctrl+shift F2", "\x1b[12@", {Ext(0x5F)}},
      {"linux shift F1", "\x1b[25~", {Ext(0x54)}},     {"linux shift F3", "\x1b[28~", {Ext(0x56)}},
      {"linux shift F8", "\x1b[34~", {Ext(0x5B)}},
      {"back tab", "\x1b[Z", {Ext(0x0F)}},
  });
}

// Ordinary keys with modifiers in the "CSI u" form (kitty, tmux extended keys) and in
// xterm's modifyOtherKeys form.
TEST(KeyDecoder, ModifiedOrdinaryKeys) {
  // The two forms order their parameters differently: 99;3u is key then modifier, 27;3;99~ a fixed
  // 27, modifier, then key. Modifier 4 is Shift and Alt together, where Alt decides, so 82;4u is
  // Alt+R. Ctrl keeps the low five bits of the letter: s is 73h and becomes 13h, that is 19.
  ExpectCases({
      {"kitty alt+c", "\x1b[99;3u", {Ext(scan::AltC)}},  {"kitty alt+R", "\x1b[82;4u", {Ext(scan::AltR)}},
      {"kitty ctrl+s", "\x1b[115;5u", {Ord(19)}},        {"kitty enter", "\x1b[13u", {Ord(13)}},
      {"kitty esc", "\x1b[27u", {Ord(27)}},              {"kitty backspace", "\x1b[127u", {Ord(8)}},
      {"kitty shift+a", "\x1b[65;2u", {Ord('A')}},
      {"xterm alt+c", "\x1b[27;3;99~", {Ext(scan::AltC)}}, {"xterm ctrl+q", "\x1b[27;5;113~", {Ord(17)}},
  });
}

TEST(KeyDecoder, AltWithEveryLetterAndDigitGivesItsScanCode) {
  const std::string letters = "abcdefghijklmnopqrstuvwxyz";
  // In the order of the alphabet, while the codes follow the rows of the keyboard: a is 1Eh, but
  // q, the seventeenth entry, is 10h.
  const std::uint8_t codes[] = {0x1E, 0x30, 0x2E, 0x20, 0x12, 0x21, 0x22, 0x23, 0x17,
                                0x24, 0x25, 0x26, 0x32, 0x31, 0x18, 0x19, 0x10, 0x13,
                                0x1F, 0x14, 0x16, 0x2F, 0x11, 0x2D, 0x15, 0x2C};
  for (std::size_t i = 0; i < letters.size(); ++i) {
    const char lower = letters[i];
    const char upper = static_cast<char>(lower - 'a' + 'A');
    const std::vector<KeyPress> alt{Ext(codes[i])};
    EXPECT_EQ(Decode({std::string("\x1b") + lower}), alt) << lower;
    EXPECT_EQ(Decode({std::string("\x1b") + upper}), alt) << upper;
    // The meta bit outside UTF-8: a byte 80h above the letter.
    const auto meta = static_cast<char>(lower | 0x80);
    EXPECT_EQ(Decode({std::string(1, meta)}, false), alt) << lower;
  }
  // The zero comes last because it sits after the nine on the keyboard: Alt+1 is 78h and Alt+0 is
  // 78h + 9 = 81h.
  const std::string digits = "1234567890";
  for (std::size_t i = 0; i < digits.size(); ++i) {
    const std::vector<KeyPress> alt{Ext(static_cast<std::uint8_t>(0x78 + i))};
    EXPECT_EQ(Decode({std::string("\x1b") + digits[i]}), alt) << digits[i];
  }
}

// In UTF-8 a meta-bit Alt+C would arrive as the letter a tilde, which people also type; the
// terminal is asked for ESC-prefixed Alt instead, and letters stay letters.
TEST(KeyDecoder, AccentedLettersInUtf8AreTheirCodePageCharacters) {
  // A letter without a code page character is dropped as a whole, both of its bytes, and the n
  // after it still counts.
  ExpectCases({
      {"e acute", "\xC3\xA9", {Ord(0x82)}},
      {"a diaeresis", "\xC3\xA4", {Ord(0x84)}},
      {"n tilde", "\xC3\xB1", {Ord(0xA4)}},
      {"o grave", "\xC3\xB2", {Ord(0x95)}},
      {"a tilde has none", "\xC3\xA3" "n", {Ord('n')}},
  });
}

TEST(KeyDecoder, UnknownSequencesLeaveNothingBehind) {
  // An unknown sequence is read up to its last byte and dropped, so the x after it is still a key.
  // An ESC inside a sequence drops what came before and begins anew. Unfinished bytes go when the
  // wait ends, except for ESC O by itself: it can also be Alt+Shift+O and gives 18h, while the 5
  // in ESC O 5 rules that out.
  ExpectCases({
      {"SS3 unknown", "\x1bOz", {}},       {"kitty key beyond ASCII", "\x1b[57399u", {}},
      {"private CSI", "\x1b[>0;1u", {}},  {"linux odd", "\x1b[[Z", {}},
      {"then a key", "\x1b[99~x", {Ord('x')}},
      {"cut short by Esc", "\x1b[1\x1b[B", {Ext(scan::Down)}},
      {"unfinished CSI", "\x1b[12", {}},  {"unfinished SS3", "\x1bO5", {}},
      {"Alt+Shift+O, no SS3", "\x1bO", {Ext(0x18)}},
  });
}

TEST(KeyDecoder, SplitReadsJoinWithinTheWait) {
  // The chunks lie one millisecond apart, well inside the wait. Letters of a sequence must not be
  // typed early, nor may the first ESC be given out as the Esc key.
  EXPECT_EQ(Decode({"\x1b", "[", "A"}), std::vector<KeyPress>{Ext(scan::Up)});
  EXPECT_EQ(Decode({"\x1b[2", "1~"}), std::vector<KeyPress>{Ext(F(10))});
  EXPECT_EQ(Decode({"\xC3", "\xBC"}), std::vector<KeyPress>{Ord(0x81)});
  EXPECT_EQ(Decode({"\x1b", "c"}), std::vector<KeyPress>{Ext(scan::AltC)});
}

TEST(KeyDecoder, EscIsAloneOnceTheWaitHasPassed) {
  KeyDecoder decoder(true);
  decoder.Feed("\x1b", 0);
  EXPECT_FALSE(decoder.HasKey());
  ASSERT_TRUE(decoder.SettleDeadline());
  // An upper bound on the wait, since the Esc key itself is held back for that long.
  EXPECT_LE(*decoder.SettleDeadline(), 50 * Millisecond);
  // The limit is inclusive: one nanosecond earlier the ESC still waits, and at the deadline itself
  // it becomes a key.
  decoder.Settle(SequenceWaitNanoseconds - 1);
  EXPECT_FALSE(decoder.HasKey());
  decoder.Settle(SequenceWaitNanoseconds);
  EXPECT_EQ(decoder.NextKey(), Ord(27));
  // A letter after the wait is a letter, not Alt.
  decoder.Feed("c", SequenceWaitNanoseconds + Millisecond);
  EXPECT_EQ(decoder.NextKey(), Ord('c'));
  EXPECT_FALSE(decoder.SettleDeadline());
}


// The application keypad that keypad transmit mode switches on: digits, signs and Enter.
TEST(KeyDecoder, ApplicationKeypad) {
  // Each final letter is the key's character plus 40h: p is 70h for the 0 at 30h, j is 6Ah for the
  // * at 2Ah, and M is 4Dh for the return at 0Dh.
  ExpectCases({
      {"keypad 0", "\x1bOp", {Ord('0')}}, {"keypad 5", "\x1bOu", {Ord('5')}}, {"keypad 9", "\x1bOy", {Ord('9')}},
      {"keypad *", "\x1bOj", {Ord('*')}}, {"keypad +", "\x1bOk", {Ord('+')}}, {"keypad -", "\x1bOm", {Ord('-')}},
      {"keypad .", "\x1bOn", {Ord('.')}}, {"keypad /", "\x1bOo", {Ord('/')}},
      {"keypad Enter", "\x1bOM", {Ord(13)}},
  });
}

// What a terminal's terminfo lists goes before the built-in table: st sends Delete as
// CSI P (F1 elsewhere) and Insert as CSI 4 h (nothing elsewhere) outside keypad mode.
TEST(KeyDecoder, TheTerminalsOwnKeyStrings) {
  const std::vector<KeyString> st = {{"\x1b[P", Ext(scan::Del)}, {"\x1b[4h", Ext(scan::Ins)}, {"\x1bOP", Ext(F(1))}};
  struct OwnCase {
    std::string bytes;
    std::vector<KeyPress> withTerminfo, without;
  };
  const OwnCase cases[] = {
      {"\x1b[P", {Ext(scan::Del)}, {Ext(F(1))}},
      {"\x1b[4h", {Ext(scan::Ins)}, {}},
      {"\x1bOP", {Ext(F(1))}, {Ext(F(1))}},
      {"\x1b[4hx\x1b[P", {Ext(scan::Ins), Ord('x'), Ext(scan::Del)}, {Ord('x'), Ext(F(1))}},
      {"\x1b[3~", {Ext(scan::Del)}, {Ext(scan::Del)}},
  };
  // Each input goes through a decoder with the list and one without. The list only takes
  // precedence: CSI 3 ~ is not in it and still gives Delete from the built-in table. Without the
  // list CSI 4 h is swallowed, so only the x after it is left.
  for (const OwnCase& c : cases) {
    KeyDecoder own(true, st);
    EXPECT_EQ(Decode(own, {c.bytes}), c.withTerminfo) << c.bytes.substr(1);
    EXPECT_EQ(Decode({c.bytes}), c.without) << c.bytes.substr(1);
  }
}

struct Reply {
  const char* kind;
  std::string bytes;
};

// Repeats unit and cuts the last copy to fit: OK at length 5 gives OKOKO. The unit must not be
// empty, or the loop never ends.
std::string Repeated(std::string_view unit, std::size_t length) {
  std::string text;
  while (text.size() < length) text += unit;
  text.resize(length);
  return text;
}

// Every kind of answer a terminal gives, exactly `length` bytes long.
std::vector<Reply> RepliesOfLength(std::size_t n) {
  // Each count subtracts the fixed bytes around the filler, for instance ESC, [, ? and c, four in
  // all. The graphics answer has the most, ten, so n must be at least 10; below that the unsigned
  // subtraction would wrap round.
  return {
      {"primary attributes", "\x1b[?" + Repeated("64;", n - 4) + "c"},
      {"secondary attributes", "\x1b[>" + Repeated("41;", n - 4) + "c"},
      {"mode report", "\x1b[?" + Repeated("1", n - 7) + ";1$y"},
      {"device control", "\x1bP>|" + Repeated("XTerm(379)", n - 6) + "\x1b\\"},
      {"rendition report", "\x1bP1$r" + Repeated("0;38:2::1:2:3;", n - 8) + "m\x1b\\"},
      {"operating system command, ST", "\x1b]10;" + Repeated("rgb:ffff/", n - 7) + "\x1b\\"},
      {"operating system command, BEL", "\x1b]11;" + Repeated("rgb:0000/", n - 6) + "\a"},
      {"application program command", "\x1b_Gi=31;" + Repeated("OK", n - 10) + "\x1b\\"},
      {"privacy message", "\x1b^" + Repeated("pm ", n - 4) + "\x1b\\"},
      {"start of string", "\x1bX" + Repeated("sos", n - 4) + "\x1b\\"},
  };
}

// A terminal's answers are swallowed whole by their syntax, however long, however split
// and whenever they come; today's xterm answers the primary attributes with 35 bytes.
TEST(KeyDecoder, AnswersOfAnyLengthNeverBecomeKeys) {
  // The shortest length is the ten that RepliesOfLength needs. Steps of seven then cut the
  // repeated filler at different places, up to 199 bytes.
  for (std::size_t length = 10; length <= 200; length += 7) {
    for (const Reply& reply : RepliesOfLength(length)) {
      SCOPED_TRACE(std::string(reply.kind) + ", " + std::to_string(length) + " bytes");
      // Guards the fixed byte counts in RepliesOfLength, which have to change with the texts
      // around the filler.
      ASSERT_EQ(reply.bytes.size(), length);
      EXPECT_EQ(Decode({reply.bytes}), std::vector<KeyPress>{});
      // Every place inside the answer, among them the one right after the first ESC and the one
      // between the ESC and the backslash at the end. There the ESC must wait for its second byte
      // and not become the Esc key.
      for (std::size_t at = 1; at < length; ++at)
        ASSERT_EQ(Decode({reply.bytes.substr(0, at), reply.bytes.substr(at)}), std::vector<KeyPress>{}) << "split at " << at;
      std::vector<std::string> bytes;
      for (char c : reply.bytes) bytes.emplace_back(1, c);
      EXPECT_EQ(Decode(bytes), std::vector<KeyPress>{}) << "a byte a read";
      // Late, after keys, and between keys, as typing goes on.
      EXPECT_EQ(Decode({"2", reply.bytes, "\r"}), (std::vector<KeyPress>{Ord('2'), Ord(13)}));
      // The second answer is followed directly by a cursor key, whose ESC must be taken as a new
      // sequence and not as part of the answer.
      EXPECT_EQ(Decode({"1" + reply.bytes + "2" + reply.bytes + "\x1b[B"}),
                (std::vector<KeyPress>{Ord('1'), Ord('2'), Ext(scan::Down)}));
      // Split by a pause longer than the wait for a key's sequence, once it has begun.
      KeyDecoder slow(true);
      // Three bytes hold the ESC, the byte that names the kind and one byte of the content. That
      // is enough to tell an answer from Alt with a letter; ESC P by itself would be Alt+Shift+P.
      EXPECT_EQ(Decode(slow, {reply.bytes.substr(0, 3), reply.bytes.substr(3)}, 2 * SequenceWaitNanoseconds),
                std::vector<KeyPress>{});
    }
  }
}

// The answers that typed a few letters before: an X10 mouse report, and the forms above
// with the bytes that once came through.
TEST(KeyDecoder, MouseReportsAndStrayAnswersAreNoKeys) {
  // An X10 report has no final byte: exactly three raw bytes follow CSI M, and they can look like
  // keys, as the two 7Fh do that would otherwise be backspaces. Of a bracketed paste only the
  // marks are dropped; the pasted text is typed.
  ExpectCases({
      {"X10 mouse report", "\x1b[M !!", {}},
      {"X10 mouse report, then a key", "\x1b[M#\x7f\x7f" "a", {Ord('a')}},
      {"SGR mouse report", "\x1b[<0;12;5M\x1b[<0;12;5m", {}},
      {"colour answer", "\x1b]10;rgb:e5e5/e5e5/e5e5\x1b\\", {}},
      {"device control answer", "\x1bP1$r0;1M\x1b\\", {}},
      {"graphics answer", "\x1b_Gi=1;OK\x1b\\", {}},
      {"bracketed paste", "\x1b[200~ab\x1b[201~", {Ord('a'), Ord('b')}},
  });
}

// A string that never ends gives way to what follows: an ESC begins a sequence of its
// own, CAN and SUB cancel it, and after a long pause it is over.
TEST(KeyDecoder, AnUnendedStringEndsAtTheNextSequence) {
  // An ESC within a string may begin its end or a new sequence, so the one after the title waits
  // and becomes the Esc key when nothing follows. CAN and SUB are used up themselves, and only the
  // letter after them is typed. ESC P or ESC X with nothing after it is no string but Alt with the
  // letter.
  ExpectCases({
      {"string cut short by a sequence", "\x1bPabc\x1b[A", {Ext(scan::Up)}},
      {"string cut short by Esc", "\x1b]0;title\x1b", {Ord(27)}},
      {"string cancelled", "\x1b]0;title\x18x", {Ord('x')}},
      {"string substituted", "\x1b_Gabc\x1ay", {Ord('y')}},
      {"Alt+Shift+P alone", "\x1bP", {Ext(0x19)}},
      {"Alt+Shift+X alone", "\x1bX", {Ext(0x2D)}},
  });
  KeyDecoder decoder(true);
  decoder.Feed("\x1bPunended", 0);
  ASSERT_TRUE(decoder.SettleDeadline());
  // Once the string has begun, the longer reply wait applies, counted here from the feed at time
  // 0.
  EXPECT_EQ(*decoder.SettleDeadline(), ReplyWaitNanoseconds);
  decoder.Settle(ReplyWaitNanoseconds);
  // Without the Settle before it, this text would still belong to the string.
  decoder.Feed("ok", ReplyWaitNanoseconds + Millisecond);
  EXPECT_EQ(Keys(decoder), (std::vector<KeyPress>{Ord('o'), Ord('k')}));
}

// The answers the program reads, as today's terminals give them.
TEST(KeyDecoder, AnswersAreKept) {
  KeyDecoder decoder(true);
  // Seven answers in a single read, so each has to end exactly where the next begins.
  decoder.Feed(
      "\x1bP>|XTerm(379)\x1b\\\x1b[>41;379;0c\x1b[?1036;1$y\x1bP1+r436f=323536\x1b\\\x1bP0+r524742\x1b\\"
      "\x1bP1$r0;38:2::1:2:3m\x1b\\\x1b[?64;1;2;6;9;15;16;17;18;21;22;28c",
      0);
  const TerminalAnswers& a = decoder.Answers();
  EXPECT_EQ(a.version, "XTerm(379)");
  EXPECT_EQ(a.secondaryAttributes, (std::vector<int>{41, 379, 0}));
  EXPECT_TRUE(a.ModeOn(1036));
  // Names and values arrive as hex digits, 436f for Co and 323536 for 256. The answer beginning
  // 0+r reports a failure and leaves no entry.
  EXPECT_EQ(a.capabilities, (std::map<std::string, std::string>{{"Co", "256"}}));
  // The m that ends the reported rendition is not kept.
  EXPECT_EQ(a.rendition, "0;38:2::1:2:3");
  EXPECT_EQ(a.primaryAnswers, 1);
  EXPECT_EQ(a.primaryAttributes, (std::vector<int>{64, 1, 2, 6, 9, 15, 16, 17, 18, 21, 22, 28}));
  // Sixel graphics are attribute 4. This list has none, and the 64 at its head is a number of its
  // own; the next decoder's list does contain a 4.
  EXPECT_FALSE(a.Sixel());
  EXPECT_FALSE(decoder.HasKey());

  KeyDecoder vt340(true);
  // Status 2 means that the mode is known but off, and 0$r that the question was refused, so the
  // rendition stays empty. The letters on either side of an answer are still keys.
  vt340.Feed("a\x1b[?63;1;2;4;6;9;15;16;22;28cb\x1b[?1036;2$y\x1bP0$r\x1b\\", 0);
  EXPECT_TRUE(vt340.Answers().Sixel());
  EXPECT_FALSE(vt340.Answers().ModeOn(1036));
  EXPECT_FALSE(vt340.Answers().rendition);
  EXPECT_EQ(Keys(vt340), (std::vector<KeyPress>{Ord('a'), Ord('b')}));
}

// Outside UTF-8 a byte above 7Fh is a Latin-1 letter where the terminal has confirmed that
// it sends Alt as ESC and the key, and Alt with the letter below it otherwise.
TEST(KeyDecoder, EightBitBytesAreLettersOnceEscapeAltIsConfirmed) {
  struct EightBitCase {
    const char* answer;
    std::vector<KeyPress> keys;  // for "\xE9\xE3\xF2" and "\x1b" "c"
  };
  // Status 1 is on and 3 permanently on, and only these confirm the mode; 2 is off and 0 unknown.
  // Unconfirmed, E9h loses its top bit and is 69h, the letter i, so it gives Alt+I, 17h.
  // Confirmed, it is a Latin-1 letter with code page character 82h. ESC and c give Alt+C in either
  // case.
  const EightBitCase cases[] = {
      {"", {Ext(0x17), Ext(scan::AltC), Ext(scan::AltR), Ext(scan::AltC)}},
      {"\x1b[?1036;2$y", {Ext(0x17), Ext(scan::AltC), Ext(scan::AltR), Ext(scan::AltC)}},
      {"\x1b[?1036;0$y", {Ext(0x17), Ext(scan::AltC), Ext(scan::AltR), Ext(scan::AltC)}},
      // é and ò are in code page 437, ã is not.
      {"\x1b[?1036;1$y", {Ord(0x82), Ord(0x95), Ext(scan::AltC)}},
      {"\x1b[?1036;3$y", {Ord(0x82), Ord(0x95), Ext(scan::AltC)}},
  };
  // The answer goes in first, because it decides how the bytes after it are read.
  for (const EightBitCase& c : cases) EXPECT_EQ(Decode({c.answer, "\xE9\xE3\xF2", "\x1b" "c"}, false), c.keys) << c.answer;
}

}  // namespace
}  // namespace almanor
