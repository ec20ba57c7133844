/*
 * Checks the conversion of code page 437 bytes to UTF-8, first against a table written by hand and
 * then against the system's iconv. The iconv comparison covers just 0x80 to 0xFF, since control
 * bytes such as 0x10 are expected here as the pictures the screen shows.
 */
#include <gtest/gtest.h>
#include <iconv.h>

#include <string>

#include "platform/model/PrintedText.h"

namespace almanor {
namespace {

struct Conversion {
  std::string bytes;
  std::string text;
};

TEST(PrintedText, PrintsEachCharacterAsItShowsOnTheScreen) {
  const Conversion cases[] = {
      {"Juneau, AK", "Juneau, AK"},
      {"\xF8", "°"},
      {"\x10 Return", "► Return"},
      {"\x11\x1E\x1F", "◄▲▼"},
      {"\xC9\xCD\xBB\xBA\xC8\xBC", "╔═╗║╚╝"},
      {"\xB0\xB1\xB2\xDB", "░▒▓█"},
      {"\xE1\xFD\xFE\xFF", "ß²■\u00A0"},
      {"\x7F", "⌂"},
      {"\x1B", "←"},
      {std::string(1, '\0'), " "},
  };
  for (const auto& c : cases) EXPECT_EQ(Cp437ToUtf8(c.bytes), c.text) << c.bytes;
}

// CR, LF and form feed pass through as themselves, unlike 0x1B or 0x10, which become pictures.
TEST(PrintedText, KeepsLineAndPageControls) {
  EXPECT_EQ(Cp437ToUtf8("one\r\ntwo\r\n\f"), "one\r\ntwo\r\n\f");
}

std::string SystemConversion(unsigned char byte) {
  iconv_t converter = iconv_open("UTF-8", "IBM437");
  EXPECT_NE(converter, reinterpret_cast<iconv_t>(-1));
  char in[1] = {static_cast<char>(byte)};
  char out[8] = {};
  char* inPointer = in;
  char* outPointer = out;
  std::size_t inLeft = 1, outLeft = sizeof out;
  // iconv lowers outLeft by the bytes it writes: 0xF8 becomes two bytes of UTF-8, leaving 6 of 8.
  iconv(converter, &inPointer, &inLeft, &outPointer, &outLeft);
  iconv_close(converter);
  return std::string(out, sizeof out - outLeft);
}

TEST(PrintedText, UpperHalfAgreesWithTheSystemConverter) {
  // The counter is an int because an unsigned char would wrap from 0xFF to 0 and never end the
  // loop.
  for (int byte = 0x80; byte <= 0xFF; ++byte)
    EXPECT_EQ(Cp437ToUtf8(std::string(1, static_cast<char>(byte))),
              SystemConversion(static_cast<unsigned char>(byte)))
        << "byte " << std::hex << byte;
}

}  // namespace
}  // namespace almanor
