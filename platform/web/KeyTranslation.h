#pragma once
// A browser's keydown as the PC keyboard gives it: characters by what the key types (in
// code page 437), the extended keys by the physical key with their scan codes.

#include <cstdint>
#include <optional>
#include <string_view>

#include "platform/ConsoleKeyboard.h"

namespace almanor {

// The modifier and lock states the page sends with each key event, one bit each.
namespace key_state {
constexpr unsigned Shift = 1, Ctrl = 2, Alt = 4, Meta = 8, CapsLock = 16, NumLock = 32;
}  // namespace key_state

struct BrowserKey {
  char32_t character = 0;  // what the key types (KeyboardEvent.key of one character), else 0
  // The physical key (KeyboardEvent.code), or the key's name (KeyboardEvent.key) where the
  // keyboard names no physical key, as a phone's does; the two agree for the named keys.
  std::string_view code;
  unsigned state = 0;      // key_state bits
};

struct TranslatedKey {
  std::optional<KeyPress> press;  // what the program reads, if anything
  bool keepFromBrowser = false;   // the browser must not act on the key itself
};

TranslatedKey TranslateKey(const BrowserKey& key);

// The BIOS lock bits (CapsLockFlag, NumLockFlag) of a key event's state.
std::uint8_t LockFlagsOf(unsigned state);

}  // namespace almanor
