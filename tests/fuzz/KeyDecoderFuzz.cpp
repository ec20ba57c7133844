// libFuzzer target: arbitrary bytes as terminal input, decoded once in one read and once
// split into reads a millisecond apart (well within the wait that joins a sequence).
// Both must give the same keys, no key may be empty, and once every wait has run out
// nothing may wait; otherwise it aborts.
// Input: a flags byte (bit 0: UTF-8 locale; bit 1: st's terminfo key strings), a byte that
// seeds the split, then the bytes.

#include <cstdint>
#include <cstdlib>
#include <string_view>
#include <vector>

#include "platform/terminal/KeyDecoder.h"

namespace almanor {
namespace {

constexpr std::int64_t Millisecond = 1'000'000;
constexpr std::size_t LongestRead = 8;

std::vector<KeyString> TerminalKeys(bool st) {
  if (!st) return {};
  return {{"\x1b[P", {0, 0x53}}, {"\x1b[4h", {0, 0x52}}, {"\x1b[3~", {0, 0x53}}, {"\x1bOP", {0, 0x3B}}};
}

std::vector<KeyPress> Drained(KeyDecoder& decoder, std::int64_t now) {
  decoder.Settle(now + ReplyWaitNanoseconds);
  std::vector<KeyPress> keys;
  while (const auto key = decoder.NextKey()) {
    if (key->character == 0 && key->scanCode == 0) std::abort();
    keys.push_back(*key);
  }
  if (decoder.SettleDeadline()) std::abort();  // settling leaves nothing pending
  return keys;
}

std::vector<KeyPress> InOneRead(std::string_view bytes, bool utf8, bool st) {
  KeyDecoder decoder(utf8, TerminalKeys(st));
  decoder.Feed(bytes, 0);
  return Drained(decoder, 0);
}

std::vector<KeyPress> InSplitReads(std::string_view bytes, bool utf8, bool st, std::uint8_t seed) {
  KeyDecoder decoder(utf8, TerminalKeys(st));
  std::uint32_t state = seed;
  std::int64_t now = 0;
  while (!bytes.empty()) {
    state = state * 1103515245u + 12345u;
    const std::size_t length = std::min<std::size_t>(bytes.size(), 1 + (state >> 16) % LongestRead);
    decoder.Feed(bytes.substr(0, length), now);
    bytes.remove_prefix(length);
    now += Millisecond;
  }
  return Drained(decoder, now);
}

}  // namespace
}  // namespace almanor

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace almanor;
  if (size < 2) return 0;
  const bool utf8 = data[0] & 1;
  const bool st = data[0] & 2;
  const std::string_view bytes(reinterpret_cast<const char*>(data + 2), size - 2);
  if (InOneRead(bytes, utf8, st) != InSplitReads(bytes, utf8, st, data[1])) std::abort();
  return 0;
}
