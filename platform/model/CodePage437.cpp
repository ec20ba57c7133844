/*
 * Converts between bytes and Unicode through one string whose positions are the byte values, with
 * a reverse map built from it on first use, and encodes characters as UTF-8.
 */
#include "platform/model/CodePage437.h"

#include <string_view>
#include <unordered_map>

namespace almanor {

namespace {

constexpr std::u32string_view Glyphs =
    U" ☺☻♥♦♣♠•◘○◙♂♀♪♫☼►◄↕‼¶§▬↨↑↓→←∟↔▲▼"
    U" !\"#$%&'()*+,-./0123456789:;<=>?"
    U"@ABCDEFGHIJKLMNOPQRSTUVWXYZ[\\]^_"
    U"`abcdefghijklmnopqrstuvwxyz{|}~⌂"
    U"ÇüéâäàåçêëèïîìÄÅÉæÆôöòûùÿÖÜ¢£¥₧ƒ"
    U"áíóúñÑªº¿⌐¬½¼¡«»░▒▓│┤╡╢╖╕╣║╗╝╜╛┐"
    U"└┴┬├─┼╞╟╚╔╩╦╠═╬╧╨╤╥╙╘╒╓╫╪┘┌█▄▌▐▀"
    U"αßΓπΣσµτΦΘΩδ∞φε∩≡±≥≤⌠⌡÷≈°∙·√ⁿ²■\u00A0";
static_assert(Glyphs.size() == 256);

const std::unordered_map<char32_t, std::uint8_t>& ReverseTable() {
  // Byte 0 and the blank share U+0020; typed blanks are byte 32.
  static const auto table = [] {
    std::unordered_map<char32_t, std::uint8_t> t;
    // Byte 0 would come last and take U+0020 away from byte 32, so the loop stops at 1.
    for (int c = 255; c >= 1; --c) t[Glyphs[c]] = static_cast<std::uint8_t>(c);
    return t;
  }();
  return table;
}

}  // namespace

// A byte cannot exceed 255 and the table is checked to hold 256 characters, so the index needs no
// test.
char32_t CodePage437ToUnicode(std::uint8_t character) { return Glyphs[character]; }

std::optional<std::uint8_t> UnicodeToCodePage437(char32_t character) {
  const auto& table = ReverseTable();
  const auto found = table.find(character);
  if (found == table.end()) return std::nullopt;
  return found->second;
}

void AppendUtf8(std::string& text, char32_t c) {
  if (c < 0x80) {
    text.push_back(static_cast<char>(c));
  } else if (c < 0x800) {
    // U+00E9 becomes C3 A9: the top five bits, then the low six.
    text.push_back(static_cast<char>(0xC0 | (c >> 6)));
    text.push_back(static_cast<char>(0x80 | (c & 0x3F)));
  } else {
    // U+2588 becomes E2 96 88. There is no four-byte form, so characters must stay below U+10000.
    text.push_back(static_cast<char>(0xE0 | (c >> 12)));
    text.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
    text.push_back(static_cast<char>(0x80 | (c & 0x3F)));
  }
}

}  // namespace almanor
