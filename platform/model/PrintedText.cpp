/*
 * Turns printer bytes into UTF-8 one at a time, passing three control codes through unchanged and
 * looking up every other byte in the code page.
 */
#include "platform/model/PrintedText.h"

#include "platform/model/CodePage437.h"

namespace almanor {

namespace {

constexpr unsigned char LineFeed = 10, FormFeed = 12, CarriageReturn = 13;

bool StaysControl(unsigned char byte) {
  return byte == LineFeed || byte == FormFeed || byte == CarriageReturn;
}

}  // namespace

std::string Cp437ToUtf8(std::string_view bytes) {
  std::string text;
  // A starting size only: characters outside ASCII take several bytes and make the string grow.
  text.reserve(bytes.size());
  for (char b : bytes) {
    const auto byte = static_cast<unsigned char>(b);
    AppendUtf8(text, StaysControl(byte) ? byte : CodePage437ToUnicode(byte));
  }
  return text;
}

}  // namespace almanor
