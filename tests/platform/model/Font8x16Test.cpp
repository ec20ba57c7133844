/*
 * Compares the built-in code page 437 font with the installed Unifont file by turning both into
 * the same text form, 32 capital hex digits for a glyph of sixteen one-byte lines. One helper
 * looks a Unicode code point up in the file, the other formats a position of the table. The
 * blankness test uses the table alone.
 */
#include "platform/model/Font8x16.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>

namespace almanor {
namespace {

// The 32 hex digits the Unifont file gives a code point.
std::string UnifontHex(unsigned codePoint) {
  char prefix[8];
  std::snprintf(prefix, sizeof prefix, "%04X:", codePoint);
  std::ifstream hex("/usr/share/unifont/unifont.hex");
  // The cut at 5 is four digits and the colon, so this serves code points up to FFFF.
  for (std::string line; std::getline(hex, line);)
    if (line.rfind(prefix, 0) == 0) return line.substr(5);
  // A file that cannot be opened also ends here, and the caller's size check then fails.
  return {};
}

std::string GlyphHex(int position) {
  std::string hex;
  for (int line = 0; line < 16; ++line) {
    char byte[3];
    std::snprintf(byte, sizeof byte, "%02X", CodePage437Font[position * 16 + line]);
    hex += byte;
  }
  return hex;
}

TEST(Font8x16, CodePage437PositionsShowTheirUnicodeCharacters) {
  const std::pair<int, unsigned> cases[] = {
      {'A', 0x41},   {'~', 0x7E},   {1, 0x263A},    {3, 0x2665},   {31, 0x25BC},  {127, 0x2302},
      {0x80, 0xC7},  {0x9E, 0x20A7}, {0xB0, 0x2591}, {0xC4, 0x2500}, {0xDB, 0x2588}, {0xE1, 0xDF},
      {0xE3, 0x3C0}, {0xF4, 0x2320}, {0xFE, 0x25A0}, {0xFF, 0xA0},
  };
  for (auto [position, codePoint] : cases) {
    const std::string expected = UnifontHex(codePoint);
    ASSERT_EQ(expected.size(), 32u) << std::hex << codePoint;
    EXPECT_EQ(GlyphHex(position), expected) << "position " << position;
  }
}

TEST(Font8x16, PositionZeroIsBlankAndLettersAreNot) {
  EXPECT_EQ(GlyphHex(0), std::string(32, '0'));
  EXPECT_EQ(GlyphHex(' '), std::string(32, '0'));
  for (int position = 1; position < 256; ++position) {
    if (position == ' ' || position == 0xFF) continue;
    EXPECT_NE(GlyphHex(position), std::string(32, '0')) << position;
  }
}

}  // namespace
}  // namespace almanor
