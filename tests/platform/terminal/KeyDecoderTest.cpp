#include "platform/terminal/KeyDecoder.h"

#include <gtest/gtest.h>

#include <vector>

namespace almanor {
namespace {

constexpr std::int64_t Millisecond = 1'000'000;

KeyPress Ord(std::uint8_t c) { return {c, 0}; }
KeyPress Ext(std::uint8_t s) { return {0, s}; }
std::uint8_t F(int n) { return static_cast<std::uint8_t>(scan::F1 + n - 1); }

// Feeds each chunk a millisecond after the one before, then lets every wait run out.
std::vector<KeyPress> Decode(const std::vector<std::string>& chunks, bool utf8 = true) {
  KeyDecoder decoder(utf8);
  std::int64_t now = 0;
  for (const std::string& chunk : chunks) {
    decoder.Feed(chunk, now);
    now += Millisecond;
  }
  decoder.Settle(now + SequenceWaitNanoseconds);
  std::vector<KeyPress> keys;
  while (auto key = decoder.NextKey()) keys.push_back(*key);
  return keys;
}

struct Case {
  const char* family;
  std::string bytes;
  std::vector<KeyPress> keys;
};

void ExpectCases(const std::vector<Case>& cases) {
  for (const Case& c : cases) EXPECT_EQ(Decode({c.bytes}), c.keys) << c.family << ": " << c.bytes.substr(1);
}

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

TEST(KeyDecoder, OrdinaryKeys) {
  ExpectCases({
      {"return CR", "\r", {Ord(13)}},       {"return LF", "\n", {Ord(13)}},
      {"tab", "\t", {Ord(9)}},              {"backspace DEL", "\x7f", {Ord(8)}},
      {"backspace ^H", "\x08", {Ord(8)}},   {"control A", "\x01", {Ord(1)}},
      {"letters", "aZ5", {Ord('a'), Ord('Z'), Ord('5')}},
      {"e acute", "\xC3\xA9", {Ord(0x82)}}, {"box drawing", "\xE2\x94\x80", {Ord(0xC4)}},
      {"no code page 437 form", "\xE2\x82\xAC", {}},  // the euro sign
      {"NUL", std::string(1, '\0'), {}},
  });
}

TEST(KeyDecoder, EscapeAndAlt) {
  ExpectCases({
      {"Esc alone", "\x1b", {Ord(27)}},
      {"Alt+C", "\x1b" "c", {Ext(scan::AltC)}},  {"Alt+Shift+C", "\x1b" "C", {Ext(scan::AltC)}},
      {"Alt+R", "\x1br", {Ext(scan::AltR)}},     {"Alt+X unused", "\x1bx", {}},
      {"meta-bit Alt+C", "\xE3", {Ext(scan::AltC)}}, {"meta-bit Alt+R", "\xF2", {Ext(scan::AltR)}},
      {"meta-bit Alt+C then a", "\xE3" "a", {Ext(scan::AltC), Ord('a')}},
      {"Esc Esc", "\x1b\x1b", {Ord(27), Ord(27)}},
  });
  EXPECT_EQ(Decode({"\xE3"}, false), std::vector<KeyPress>{Ext(scan::AltC)});
  EXPECT_EQ(Decode({"\xF2" "x"}, false), (std::vector<KeyPress>{Ext(scan::AltR), Ord('x')}));
}

TEST(KeyDecoder, UnknownSequencesLeaveNothingBehind) {
  ExpectCases({
      {"F12", "\x1b[24~", {}},            {"shift F1", "\x1b[1;2P", {}},
      {"ctrl up", "\x1b[1;5A", {}},       {"page up", "\x1b[5~", {}},
      {"back tab", "\x1b[Z", {}},         {"SS3 keypad", "\x1bOj", {}},
      {"private CSI", "\x1b[>0;1u", {}},  {"linux odd", "\x1b[[Z", {}},
      {"then a key", "\x1b[99~x", {Ord('x')}},
      {"cut short by Esc", "\x1b[1\x1b[B", {Ext(scan::Down)}},
      {"unfinished CSI", "\x1b[12", {}},  {"unfinished SS3", "\x1bO", {}},
  });
}

TEST(KeyDecoder, SplitReadsJoinWithinTheWait) {
  EXPECT_EQ(Decode({"\x1b", "[", "A"}), std::vector<KeyPress>{Ext(scan::Up)});
  EXPECT_EQ(Decode({"\x1b[2", "1~"}), std::vector<KeyPress>{Ext(F(10))});
  EXPECT_EQ(Decode({"\xC3", "\xA9"}), std::vector<KeyPress>{Ord(0x82)});
  EXPECT_EQ(Decode({"\x1b", "c"}), std::vector<KeyPress>{Ext(scan::AltC)});
}

TEST(KeyDecoder, EscIsAloneOnceTheWaitHasPassed) {
  KeyDecoder decoder(true);
  decoder.Feed("\x1b", 0);
  EXPECT_FALSE(decoder.HasKey());
  ASSERT_TRUE(decoder.SettleDeadline());
  EXPECT_LE(*decoder.SettleDeadline(), 50 * Millisecond);
  decoder.Settle(SequenceWaitNanoseconds - 1);
  EXPECT_FALSE(decoder.HasKey());
  decoder.Settle(SequenceWaitNanoseconds);
  EXPECT_EQ(decoder.NextKey(), Ord(27));
  // A letter after the wait is a letter, not Alt.
  decoder.Feed("c", SequenceWaitNanoseconds + Millisecond);
  EXPECT_EQ(decoder.NextKey(), Ord('c'));
  EXPECT_FALSE(decoder.SettleDeadline());
}

TEST(KeyDecoder, DeviceAttributesAnswerIsNoKey) {
  KeyDecoder withSixel(true);
  withSixel.Feed("\x1b[?62;4;22c", 0);
  EXPECT_FALSE(withSixel.HasKey());
  EXPECT_EQ(withSixel.ReportedSixel(), true);
  KeyDecoder without(true);
  without.Feed("a\x1b[?1;2cb", 0);
  EXPECT_EQ(without.ReportedSixel(), false);
  EXPECT_EQ(without.NextKey(), Ord('a'));
  EXPECT_EQ(without.NextKey(), Ord('b'));
}

}  // namespace
}  // namespace almanor
