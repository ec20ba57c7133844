/*
 * Copies the text in one pass, each byte giving one, two or four characters.
 */
#include "platform/host/EscapedText.h"

namespace almanor {

namespace {
constexpr char HexDigits[] = "0123456789ABCDEF";
constexpr unsigned char FirstPrintable = 0x20, LastPrintable = 0x7E;
}  // namespace

std::string EscapedText(std::string_view text) {
  std::string escaped;
  for (const char c : text) {
    // Unsigned, so that the shift and mask below give 0 to 15: byte E9h picks E and 9.
    const auto byte = static_cast<unsigned char>(c);
    if (c == '\\' || c == '"') {
      escaped += '\\';
      escaped += c;
    } else if (byte >= FirstPrintable && byte <= LastPrintable) {
      escaped += c;
    } else {
      escaped += "\\x";
      escaped += HexDigits[byte >> 4];
      escaped += HexDigits[byte & 0xF];
    }
  }
  return escaped;
}

}  // namespace almanor
