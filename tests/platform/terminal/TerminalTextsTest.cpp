#include <gtest/gtest.h>

#include "platform/model/CodePage437.h"
#include "platform/terminal/AsciiFallback.h"
#include "platform/terminal/ColourMapping.h"
#include "platform/terminal/ScreenTexts.h"

namespace almanor {
namespace {

TEST(CodePage437, ShowsItsStandardUnicodeEquivalents) {
  const std::pair<std::uint8_t, char32_t> cases[] = {
      {0, U' '},        {1, U'\u263A'},  {16, U'\u25BA'}, {17, U'\u25C4'}, {31, U'\u25BC'},
      {'A', U'A'},      {127, U'\u2302'}, {0x82, U'\u00E9'}, {0xB3, U'\u2502'}, {0xC4, U'\u2500'},
      {0xDA, U'\u250C'}, {0xBF, U'\u2510'}, {0xC0, U'\u2514'}, {0xD9, U'\u2518'}, {0xC9, U'\u2554'},
      {0xCD, U'\u2550'}, {0xDB, U'\u2588'}, {0xF8, U'\u00B0'}, {0xE1, U'\u00DF'}, {0xFF, U'\u00A0'},
  };
  for (auto [byte, unicode] : cases) EXPECT_EQ(CodePage437ToUnicode(byte), unicode) << int(byte);
}

TEST(CodePage437, UnicodeInputComesBackToTheSameByte) {
  for (int byte = 1; byte < 256; ++byte)
    EXPECT_EQ(UnicodeToCodePage437(CodePage437ToUnicode(static_cast<std::uint8_t>(byte))), byte);
  EXPECT_FALSE(UnicodeToCodePage437(U'\u20AC'));
}

TEST(CodePage437, FallsBackToLineDrawingAndLookalikes) {
  EXPECT_EQ(LineDrawingKey(0xC4), 'q');
  EXPECT_EQ(LineDrawingKey(0xCD), 'q');  // double lines take the single shapes
  EXPECT_EQ(LineDrawingKey(0xDA), 'l');
  EXPECT_EQ(LineDrawingKey(0xD9), 'j');
  EXPECT_EQ(LineDrawingKey(0x10), '+');
  EXPECT_EQ(LineDrawingKey('A'), 0);
  EXPECT_EQ(AsciiLookalike('A'), 'A');
  EXPECT_EQ(AsciiLookalike(0x82), 'e');
  EXPECT_EQ(AsciiLookalike(0xC4), '-');
  EXPECT_EQ(AsciiLookalike(0xB3), '|');
  EXPECT_EQ(AsciiLookalike(0xDA), '+');
  EXPECT_EQ(AsciiLookalike(0x10), '>');
  EXPECT_EQ(AsciiLookalike(0xFF), ' ');
  for (int byte = 0; byte < 256; ++byte) {
    const char c = AsciiLookalike(static_cast<std::uint8_t>(byte));
    EXPECT_TRUE(c >= 0x20 && c < 0x7F) << byte;
  }
}

TEST(ColourMapping, PcOrderBecomesAnsiOrder) {
  const int ansi[] = {0, 4, 2, 6, 1, 5, 3, 7};
  for (int pc = 0; pc < 8; ++pc) EXPECT_EQ(AnsiColour(pc), ansi[pc]);
  const TerminalColours reverse = ColoursOf(0x70);
  EXPECT_EQ(reverse.foreground, 0);
  EXPECT_EQ(reverse.background, 7);
  const TerminalColours yellow = ColoursOf(14);
  EXPECT_EQ(yellow.foreground, 3);
  EXPECT_TRUE(yellow.bright);
  EXPECT_EQ(yellow.background, 0);
  EXPECT_TRUE(ColoursOf(0x9F).blink);
}

TEST(ScreenTexts, SizeNotice) {
  EXPECT_EQ(SizeNotice(70, 20, true), "Almanor needs a terminal of 80\u00D725 or larger; this one is 70\u00D720");
  EXPECT_EQ(SizeNotice(79, 25, false), "Almanor needs a terminal of 80x25 or larger; this one is 79x25");
}

TEST(ScreenTexts, PrintBackGivesRowsWithColoursAndNoTrailingBlanks) {
  TextScreenModel screen;
  screen.SelectColours(14, 0);
  screen.PlaceCursor(1, 1);
  screen.Print("\xDA\xC4\xBF", false);
  screen.SelectColours(0, 7);
  screen.PlaceCursor(2, 3);
  screen.Print("Hi", false);
  EXPECT_EQ(PrintBack(screen.AllCells(), 3, true, true),
            "\x1b[0;93;40m\u250C\u2500\u2510\x1b[0m\r\n"
            "\x1b[0;37;40m  \x1b[0;30;47mHi\x1b[0m\r\n"
            "\x1b[0m\r\n");
  EXPECT_EQ(PrintBack(screen.AllCells(), 1, false, false), "\x1b[0;1;33;40m+-+\x1b[0m\r\n");
}

}  // namespace
}  // namespace almanor
