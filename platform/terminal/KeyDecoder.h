#pragma once
// Turns the bytes a terminal sends for keys into PC keys: the escape sequences of the
// common terminal families (xterm, VT220, rxvt, the Linux console, tmux, screen, kitty),
// with their Shift, Ctrl and Alt forms; Esc alone; Alt with a letter or digit in its
// ESC-prefixed and meta-bit forms; and UTF-8 input mapped to code page 437. A meta-bit
// terminal sends Alt+letter in UTF-8 as the Latin-1 letter 80h above it (Alt+C as "ã"),
// so those letters and digits come as Alt keys: no answer or abbreviation the program
// takes is an accented letter. Sequences it does not know are swallowed whole.

#include <cstdint>
#include <deque>
#include <optional>
#include <string>
#include <string_view>

#include "platform/ConsoleKeyboard.h"

namespace almanor {

// How long an incomplete sequence may wait for its next byte before it counts as typed
// alone (an ESC then is the Esc key). Terminals send a sequence in one burst.
constexpr std::int64_t SequenceWaitNanoseconds = 40'000'000;

class KeyDecoder {
 public:
  explicit KeyDecoder(bool utf8) : utf8_(utf8) {}

  // Bytes read at the monotonic time `now`.
  void Feed(std::string_view bytes, std::int64_t now);
  // Settles a sequence whose next byte has not come within the wait.
  void Settle(std::int64_t now);
  // When Settle would next settle something, while bytes are pending.
  std::optional<std::int64_t> SettleDeadline() const;

  bool HasKey() const { return !keys_.empty(); }
  std::optional<KeyPress> NextKey();
  // Whether a primary device attributes answer listed sixel graphics, once one came.
  std::optional<bool> ReportedSixel() const { return sixel_; }

 private:
  void Drain(bool settle);

  bool utf8_;
  std::string pending_;
  std::int64_t lastByte_ = 0;
  std::deque<KeyPress> keys_;
  std::optional<bool> sixel_;
};

}  // namespace almanor
