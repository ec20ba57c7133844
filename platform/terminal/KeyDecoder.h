#pragma once
// Turns the bytes a terminal sends into PC keys, and into the answers to the program's
// questions. Keys: the terminal's own terminfo key strings, then the escape sequences of
// the common terminal families (xterm, VT220, rxvt, the Linux console, tmux, screen,
// kitty) with their Shift, Ctrl and Alt forms; Esc alone; Alt with a letter or digit in its
// ESC-prefixed form; UTF-8 input mapped to code page 437. Outside UTF-8 a byte with the
// eighth bit set is a Latin-1 letter once the terminal has confirmed that it sends Alt as
// ESC and the key (mode 1036), and Alt with the key 80h below it until then.
//
// Whatever else the terminal sends is consumed whole by its syntax, however long it is and
// however it is split across reads: a control sequence to its final byte, a control string
// (DCS, OSC, APC, PM, SOS) to ST or BEL, an X10 mouse report with its three bytes. None of
// it ever becomes keys.

#include <cstdint>
#include <deque>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/ConsoleKeyboard.h"
#include "platform/terminal/TerminalAnswers.h"

namespace almanor {

// How long an ESC, or an ESC with the byte that could begin a sequence, waits for the next
// byte before it counts as typed alone: Esc, or an Alt key. Terminals send a key's
// sequence in one burst.
constexpr std::int64_t SequenceWaitNanoseconds = 40'000'000;
// How long a sequence that has begun waits for its next byte before it is dropped: an
// answer may come in pieces, as a slow link delivers it.
constexpr std::int64_t ReplyWaitNanoseconds = 500'000'000;

// A key as the terminal's terminfo entry says it sends it.
struct KeyString {
  std::string bytes;
  KeyPress key;
};

// What a decoder is consuming beyond the bytes it holds: a sequence or string too long to
// keep, or one whose end has not come yet.
enum class DecoderInside { Nothing, ControlSequence, ControlString, StringEscape, MouseReport };

class KeyDecoder {
 public:
  explicit KeyDecoder(bool utf8, std::vector<KeyString> terminalKeys = {});

  // Bytes read at the monotonic time `now`.
  void Feed(std::string_view bytes, std::int64_t now);
  // Settles what waits in vain for its next byte.
  void Settle(std::int64_t now);
  // When Settle would next settle something, while anything waits.
  std::optional<std::int64_t> SettleDeadline() const;

  bool HasKey() const { return !keys_.empty(); }
  std::optional<KeyPress> NextKey();
  const TerminalAnswers& Answers() const { return answers_; }

 private:
  void Drain(bool settle);
  // Consumes pending bytes of the sequence or string it is inside; false when they ran out.
  bool ContinueInside();
  void EndString();
  void AbandonString();
  // Whether what waits has begun a sequence, rather than being an ESC that may stand alone.
  bool Begun() const;

  bool utf8_;
  std::vector<KeyString> terminalKeys_;
  std::string pending_;
  DecoderInside inside_ = DecoderInside::Nothing;
  char stringKind_ = 0;     // the control string's introducer: P ] X ^ _
  std::string stringBody_;  // its first bytes, for reading the answer
  int mouseBytesLeft_ = 0;
  std::int64_t lastByte_ = 0;
  std::deque<KeyPress> keys_;
  TerminalAnswers answers_;
};

}  // namespace almanor
