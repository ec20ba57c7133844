/*
 * Pins down how the PC's text screen is carried over to a terminal: which Unicode character or
 * plainer substitute stands for each code page 437 byte, which pen a colour attribute gets at each
 * colour depth, and how the notice about a small terminal is wrapped. The tests call free
 * functions with fixed inputs and share no state, so their order does not matter. Colour cases run
 * from direct colours down to none, since each poorer depth has to carry the same attribute by
 * other means, such as bold or reverse.
 */
#include <gtest/gtest.h>

#include "platform/model/CodePage437.h"
#include "platform/terminal/AsciiFallback.h"
#include "platform/terminal/ColourMapping.h"
#include "platform/terminal/ScreenTexts.h"
#include "platform/terminal/TerminalCells.h"

namespace almanor {
namespace {

TEST(CodePage437, ShowsItsStandardUnicodeEquivalents) {
  // Bytes below 32 and byte 127 stand for pictures here, not control codes: 1 is a smiling face
  // and 127 a house. Byte 0 is the exception and shows as a blank.
  const std::pair<std::uint8_t, char32_t> cases[] = {
      {0, U' '},        {1, U'\u263A'},  {16, U'\u25BA'}, {17, U'\u25C4'}, {31, U'\u25BC'},
      {'A', U'A'},      {127, U'\u2302'}, {0x82, U'\u00E9'}, {0xB3, U'\u2502'}, {0xC4, U'\u2500'},
      {0xDA, U'\u250C'}, {0xBF, U'\u2510'}, {0xC0, U'\u2514'}, {0xD9, U'\u2518'}, {0xC9, U'\u2554'},
      {0xCD, U'\u2550'}, {0xDB, U'\u2588'}, {0xF8, U'\u00B0'}, {0xE1, U'\u00DF'}, {0xFF, U'\u00A0'},
  };
  for (auto [byte, unicode] : cases) EXPECT_EQ(CodePage437ToUnicode(byte), unicode) << int(byte);
}

TEST(CodePage437, UnicodeInputComesBackToTheSameByte) {
  // Byte 0 is left out because it shares the blank with byte 32, and a blank can come back as one
  // byte only, which has to be 32. Byte 0xFF survives the trip because it becomes U+00A0, not the
  // ordinary space.
  for (int byte = 1; byte < 256; ++byte)
    EXPECT_EQ(UnicodeToCodePage437(CodePage437ToUnicode(static_cast<std::uint8_t>(byte))), byte);
  EXPECT_FALSE(UnicodeToCodePage437(U'\u20AC'));
}

TEST(CodePage437, FallsBackToLineDrawingAndLookalikes) {
  // The keys are those of terminfo's alternate character set: q is a horizontal line, l the upper
  // left corner, j the lower right one and + an arrow to the right.
  EXPECT_EQ(LineDrawingKey(0xC4), 'q');
  EXPECT_EQ(LineDrawingKey(0xCD), 'q');  // double lines take the single shapes
  EXPECT_EQ(LineDrawingKey(0xDA), 'l');
  EXPECT_EQ(LineDrawingKey(0xD9), 'j');
  EXPECT_EQ(LineDrawingKey(0x10), '+');
  // Zero means that the byte has no line-drawing key.
  EXPECT_EQ(LineDrawingKey('A'), 0);
  EXPECT_EQ(AsciiLookalike('A'), 'A');
  EXPECT_EQ(AsciiLookalike(0x82), 'e');
  EXPECT_EQ(AsciiLookalike(0xC4), '-');
  EXPECT_EQ(AsciiLookalike(0xB3), '|');
  EXPECT_EQ(AsciiLookalike(0xDA), '+');
  EXPECT_EQ(AsciiLookalike(0x10), '>');
  EXPECT_EQ(AsciiLookalike(0xFF), ' ');
  // No byte may reach the terminal as a control code, so the range ends before 0x7F, which is DEL.
  for (int byte = 0; byte < 256; ++byte) {
    const char c = AsciiLookalike(static_cast<std::uint8_t>(byte));
    EXPECT_TRUE(c >= 0x20 && c < 0x7F) << byte;
  }
}

TEST(ColourMapping, DepthFromTheEnvironmentAndTerminfo) {
  // The environment's word or the direct flag outranks the number of colours: "truecolor" with 8
  // colours is still Direct. An unknown word such as "yes" is ignored, and a count between two
  // depths takes the lower one, so 88 gives Sixteen. Negative counts are what terminfo answers
  // when it has no number.
  const struct {
    std::string_view colorterm;
    bool direct;
    int colours;
    ColourDepth depth;
  } cases[] = {
      {"truecolor", false, 8, ColourDepth::Direct}, {"24bit", false, 256, ColourDepth::Direct},
      {"", true, 256, ColourDepth::Direct},         {"", false, 256, ColourDepth::Indexed256},
      {"yes", false, 256, ColourDepth::Indexed256}, {"", false, 88, ColourDepth::Sixteen},
      {"", false, 16, ColourDepth::Sixteen},        {"", false, 8, ColourDepth::Eight},
      {"", false, -1, ColourDepth::None},           {"", false, -2, ColourDepth::None},
  };
  for (const auto& c : cases)
    EXPECT_EQ(ChooseColourDepth(c.colorterm, c.direct, c.colours), c.depth) << c.colorterm << " " << c.colours;
}

TEST(ColourMapping, PcColoursAtTheirOwnValuesOrTheNearestFixedEntry) {
  // The fixed entries are the 6x6x6 cube from 16 and the greys from 232. Brown AA 55 00 is nearest
  // to cube levels 3, 1 and 0, so 16 + 3*36 + 1*6 = 130. Grey AA is 170, nearer to the grey 168 at
  // 248 than to the cube's 175.
  const struct {
    Rgb8 rgb;
    int fixed;
  } colours[16] = {
      {{0x00, 0x00, 0x00}, 16},  {{0x00, 0x00, 0xAA}, 19},  {{0x00, 0xAA, 0x00}, 34},  {{0x00, 0xAA, 0xAA}, 37},
      {{0xAA, 0x00, 0x00}, 124}, {{0xAA, 0x00, 0xAA}, 127}, {{0xAA, 0x55, 0x00}, 130}, {{0xAA, 0xAA, 0xAA}, 248},
      {{0x55, 0x55, 0x55}, 240}, {{0x55, 0x55, 0xFF}, 63},  {{0x55, 0xFF, 0x55}, 83},  {{0x55, 0xFF, 0xFF}, 87},
      {{0xFF, 0x55, 0x55}, 203}, {{0xFF, 0x55, 0xFF}, 207}, {{0xFF, 0xFF, 0x55}, 227}, {{0xFF, 0xFF, 0xFF}, 231},
  };
  for (int pc = 0; pc < 16; ++pc) {
    EXPECT_EQ(PcColour(pc), colours[pc].rgb) << pc;
    EXPECT_EQ(NearestFixedColour(colours[pc].rgb), colours[pc].fixed) << pc;
    EXPECT_EQ(NearestPcColour(colours[pc].rgb), pc);
    const Pen direct = PenOf(static_cast<std::uint8_t>(pc), ColourDepth::Direct);
    EXPECT_EQ(direct.foreground, (TerminalColour{TerminalColour::Kind::Direct, 0, colours[pc].rgb}));
    const Pen indexed = PenOf(static_cast<std::uint8_t>(pc), ColourDepth::Indexed256);
    EXPECT_EQ(indexed.foreground.index, colours[pc].fixed);
    EXPECT_FALSE(direct.bold || indexed.bold) << "no bold where the colour itself is bright";
  }
  EXPECT_EQ(NearestPcColour({0x10, 0x10, 0xB0}), 1);
  // Six bits are spread over the whole byte: 63 reaches 255, where a plain multiplication by four
  // would stop at 252.
  EXPECT_EQ(FromSixBits({63, 32, 0}), (Rgb8{255, 130, 0}));
}

TEST(ColourMapping, FewColoursKeepTheTerminalsPaletteWithBoldForBright) {
  // The PC has blue in bit 0 and red in bit 2, ANSI the other way round, so 1 becomes 4 and 6
  // becomes 3, while 0, 2, 5 and 7 stay.
  const int ansi[] = {0, 4, 2, 6, 1, 5, 3, 7};
  for (int pc = 0; pc < 8; ++pc) EXPECT_EQ(AnsiColour(pc), ansi[pc]);
  const Pen eight = PenOf(0x1E, ColourDepth::Eight);  // yellow on blue
  // Foreground 0x0E is bright plus 6, and 6 is ANSI 3. Eight colours show the brightness as bold;
  // sixteen add 8 to the index instead, which gives 11.
  EXPECT_EQ(eight.foreground.index, 3);
  EXPECT_TRUE(eight.bold);
  EXPECT_EQ(eight.background.index, 4);
  const Pen sixteen = PenOf(0x1E, ColourDepth::Sixteen);
  EXPECT_EQ(sixteen.foreground.index, 11);
  EXPECT_FALSE(sixteen.bold);
  const Pen none = PenOf(0x70, ColourDepth::None);
  EXPECT_TRUE(none.reverse);
  EXPECT_EQ(none.foreground.kind, TerminalColour::Kind::Default);
  // Bit 7 of the attribute means blinking, not a bright background.
  EXPECT_TRUE(PenOf(0x9F, ColourDepth::Direct).blink);
  // A picture's colours go to the nearest PC colour on such terminals.
  EXPECT_EQ(PenOf(Rgb8{0xFF, 0xFF, 0x50}, Rgb8{0x10, 0x10, 0x10}, ColourDepth::Eight), PenOf(0x0E, ColourDepth::Eight));
}

TEST(ScreenTexts, SizeNoticeReadsWholeAtEveryWidth) {
  EXPECT_EQ(SizeNotice(70, 20, true),
            std::vector<std::string>{"Almanor needs a terminal of 80\u00D725 or larger; this one is 70\u00D720"});
  EXPECT_EQ(SizeNotice(79, 25, false),
            std::vector<std::string>{"Almanor needs a terminal of 80x25 or larger; this one is 79x25"});
  const struct {
    int columns, rows;
    std::vector<std::string> lines;
  } cases[] = {
      {60, 20, {"Almanor needs a terminal of 80\u00D725 or larger; this one is", "60\u00D720"}},
      {40, 10, {"Almanor needs a terminal of 80\u00D725 or", "larger; this one is 40\u00D710"}},
      {20, 5, {"Almanor needs a", "terminal of 80\u00D725 or", "larger; this one is", "20\u00D75"}},
      {20, 2, {"Almanor needs a", "terminal of 80\u00D725 or"}},
  };
  for (const auto& c : cases) EXPECT_EQ(SizeNotice(c.columns, c.rows, true), c.lines) << c.columns << "x" << c.rows;
  // The word "terminal" has eight letters, so wrapping between words alone would not fit seven
  // columns.
  for (const std::string& line : SizeNotice(7, 12, false)) EXPECT_LE(line.size(), 7u) << line;
  EXPECT_TRUE(SizeNotice(0, 0, true).empty());
}

}  // namespace
}  // namespace almanor
