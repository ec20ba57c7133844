#include "platform/terminal/KeyDecoder.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <utility>
#include <vector>

#include "platform/model/CodePage437.h"
#include "platform/model/PcKeys.h"
#include "platform/terminal/InputModes.h"

namespace almanor {

namespace {

constexpr char Esc = 0x1B;
constexpr char Bell = 0x07;
constexpr char Cancel = 0x18;
constexpr char Substitute = 0x1A;
// Bytes of a sequence or a string kept for reading it; the rest is consumed unread. No key
// and no answer the program asks for comes near it.
constexpr std::size_t LongestKept = 128;
constexpr int MouseReportBytes = 3;

// What the bytes at the front of the pending input come to.
struct Step {
  bool incomplete = false;
  std::size_t consumed = 0;
  std::optional<KeyPress> key;
  DecoderInside enter = DecoderInside::Nothing;
  char stringKind = 0;
};

KeyPress Ordinary(std::uint8_t character) { return {character, 0}; }

Step Key(std::size_t consumed, KeyPress key) { return {false, consumed, key}; }
Step Dropped(std::size_t consumed) { return {false, consumed, {}}; }
Step Incomplete() { return {true, 0, {}}; }
Step Enter(std::size_t consumed, DecoderInside inside, char stringKind = 0) {
  return {false, consumed, {}, inside, stringKind};
}
Step KeyOrDropped(std::size_t consumed, std::optional<KeyPress> key) {
  return key ? Key(consumed, *key) : Dropped(consumed);
}

std::vector<int> Numbers(std::string_view params) {
  std::vector<int> numbers;
  while (!params.empty()) {
    const std::size_t end = params.find(';');
    int n = 0;
    std::from_chars(params.data(), params.data() + std::min(end, params.size()), n);
    numbers.push_back(n);
    if (end == std::string_view::npos) break;
    params.remove_prefix(end + 1);
  }
  return numbers;
}

// The xterm modifier parameter: 1 plus Shift 1, Alt 2, Ctrl 4, Meta 8.
KeyModifier XtermModifier(int parameter) {
  const int bits = parameter - 1;
  if (bits <= 0) return KeyModifier::None;
  if (bits & 4) return KeyModifier::Ctrl;
  if (bits & (2 | 8)) return KeyModifier::Alt;
  return KeyModifier::Shift;
}

// The final letter shared by CSI and SS3 forms: arrows, Home, End, F1-F4.
std::optional<PcKey> LetterKey(char final) {
  switch (final) {
    case 'A': return PcKey::Up;
    case 'B': return PcKey::Down;
    case 'C': return PcKey::Right;
    case 'D': return PcKey::Left;
    case 'H': return PcKey::Home;
    case 'F': return PcKey::End;
    case 'P': return PcKey::F1;
    case 'Q': return PcKey::F2;
    case 'R': return PcKey::F3;
    case 'S': return PcKey::F4;
    default: return std::nullopt;
  }
}

// rxvt's modified arrows: lower-case finals, after CSI with Shift and after SS3 with Ctrl.
std::optional<PcKey> RxvtArrow(char final) {
  if (final < 'a' || final > 'd') return std::nullopt;
  return LetterKey(static_cast<char>(final - 'a' + 'A'));
}

// "CSI n ~": the editing keys and F1-F12 of the VT220, rxvt, xterm and the Linux
// console; 25-34, the VT220's F13-F20, are Shift+F1-F8 on the Linux console.
std::optional<KeyPress> TildeKey(int n, KeyModifier modifier) {
  switch (n) {
    case 1: case 7: return ExtendedKey(PcKey::Home, modifier);
    case 4: case 8: return ExtendedKey(PcKey::End, modifier);
    case 2: return ExtendedKey(PcKey::Ins, modifier);
    case 3: return ExtendedKey(PcKey::Del, modifier);
    case 5: return ExtendedKey(PcKey::PageUp, modifier);
    case 6: return ExtendedKey(PcKey::PageDown, modifier);
    case 23: return ExtendedKey(PcKey::F11, modifier);
    case 24: return ExtendedKey(PcKey::F12, modifier);
    default: break;
  }
  constexpr int ShiftedF[] = {25, 26, 28, 29, 31, 32, 33, 34};
  for (int i = 0; i < 8; ++i)
    if (n == ShiftedF[i]) return ExtendedKey(FunctionKey(i + 1), KeyModifier::Shift);
  if (n >= 11 && n <= 15) return ExtendedKey(FunctionKey(n - 10), modifier);
  if (n >= 17 && n <= 21) return ExtendedKey(FunctionKey(n - 11), modifier);
  return std::nullopt;
}

// rxvt marks a modified editing or function key by its final instead of a parameter.
KeyModifier RxvtFinalModifier(char final) {
  switch (final) {
    case '$': return KeyModifier::Shift;
    case '^': case '@': return KeyModifier::Ctrl;
    default: return KeyModifier::None;
  }
}

// An ordinary key reported by its code with a modifier: kitty's and tmux's "CSI code ; m u"
// and xterm's "CSI 27 ; m ; code ~".
std::optional<KeyPress> ModifiedCharacter(int code, KeyModifier modifier) {
  if (code <= 0 || code > 0x7F) return std::nullopt;
  const auto character = static_cast<std::uint8_t>(code);
  if (modifier == KeyModifier::Alt) return AltKey(character);
  if (modifier == KeyModifier::Ctrl && std::isalpha(character)) return Ordinary(character & 0x1F);
  if (character == 0x7F) return Ordinary(8);
  return Ordinary(character);
}

std::optional<KeyPress> ParameterKey(char final, const std::vector<int>& numbers) {
  const int first = numbers.empty() ? 1 : numbers[0];
  const KeyModifier modifier = numbers.size() > 1 ? XtermModifier(numbers[1]) : KeyModifier::None;
  if (final == 'u' && !numbers.empty()) return ModifiedCharacter(first, modifier);
  if (final == '~' && first == 27 && numbers.size() == 3) return ModifiedCharacter(numbers[2], modifier);
  if (final == '~' || RxvtFinalModifier(final) != KeyModifier::None) {
    if (numbers.empty()) return std::nullopt;
    return TildeKey(first, final == '~' ? modifier : RxvtFinalModifier(final));
  }
  if (final == 'Z') return KeyPress{0, ShiftTabScanCode};
  if (first != 1) return std::nullopt;
  if (const auto arrow = RxvtArrow(final)) return ExtendedKey(*arrow, KeyModifier::Shift);
  if (const auto key = LetterKey(final)) return ExtendedKey(*key, modifier);
  return std::nullopt;
}

// What the decoder knows while it frames bytes; a complete answer is noted as it is framed.
struct Context {
  bool utf8;
  const std::vector<KeyString>& terminalKeys;
  TerminalAnswers& answers;
};

// The first `length` bytes as the terminal's own key, else as the built-in table has them.
Step Framed(const Context& c, std::string_view bytes, std::size_t length, std::optional<KeyPress> builtIn) {
  const std::string_view sequence = bytes.substr(0, length);
  for (const KeyString& own : c.terminalKeys)
    if (own.bytes == sequence) return Key(length, own.key);
  return KeyOrDropped(length, builtIn);
}

bool AllDigits(std::string_view text) { return text.find_first_not_of("0123456789") == std::string_view::npos; }

// Parameter and intermediate bytes, then a final byte; rxvt's Shift form ends in '$'. One
// that outgrows what is kept is consumed to its end unread, at the same byte however the
// input was read.
Step ControlSequence(const Context& c, std::string_view bytes) {
  const std::size_t end = std::min(bytes.size(), LongestKept);
  std::size_t i = 2;
  while (i < end && bytes[i] >= 0x20 && bytes[i] <= 0x3F) {
    if (bytes[i] == '$' && AllDigits(bytes.substr(2, i - 2))) break;
    ++i;
  }
  if (i == LongestKept) return Enter(i, DecoderInside::ControlSequence);
  if (i == bytes.size()) return Incomplete();
  const char final = bytes[i];
  if ((final < 0x40 || final > 0x7E) && final != '$') return Dropped(i);  // broken off by a control byte
  const std::size_t consumed = i + 1;
  const std::string_view between = bytes.substr(2, i - 2);
  if (between.empty() && final == 'M') return Enter(consumed, DecoderInside::MouseReport);
  if (between.find_first_not_of("0123456789;") != std::string_view::npos) {
    // A private marker or an intermediate: an answer, or a key only the terminal's own.
    NoteControlSequence(c.answers, between, final);
    return Framed(c, bytes, consumed, std::nullopt);
  }
  return Framed(c, bytes, consumed, ParameterKey(final, Numbers(between)));
}

Step LinuxConsoleFunctionKey(const Context& c, std::string_view bytes) {
  if (bytes.size() < 4) return Incomplete();
  const char letter = bytes[3];
  if (letter >= 'A' && letter <= 'E') return Framed(c, bytes, 4, ExtendedKey(FunctionKey(letter - 'A' + 1)));
  return Framed(c, bytes, 4, std::nullopt);
}

// The keypad in application mode: its digits, signs and Enter.
std::optional<KeyPress> KeypadKey(char final) {
  constexpr std::string_view Finals = "pqrstuvwxyjklmnoXM";
  constexpr std::string_view Characters = "0123456789*+,-./=\r";
  const std::size_t at = Finals.find(final);
  if (at == std::string_view::npos) return std::nullopt;
  return Ordinary(static_cast<std::uint8_t>(Characters[at]));
}

// "SS3 letter", with a modifier digit in older xterms ("SS3 5 A"); rxvt's Ctrl+arrows; the
// application keypad.
Step SingleShift(const Context& c, std::string_view bytes) {
  if (bytes.size() < 3) return Incomplete();
  const std::size_t end = std::min(bytes.size(), LongestKept);
  std::size_t i = 2;
  while (i < end && bytes[i] >= '0' && bytes[i] <= '9') ++i;
  if (i == LongestKept) return Enter(i, DecoderInside::ControlSequence);
  if (i == bytes.size()) return Incomplete();
  const char final = bytes[i];
  if (i == 2) {
    if (const auto arrow = RxvtArrow(final)) return Framed(c, bytes, 3, ExtendedKey(*arrow, KeyModifier::Ctrl));
    if (const auto key = KeypadKey(final)) return Framed(c, bytes, 3, key);
  }
  int modifier = 1;
  std::from_chars(bytes.data() + 2, bytes.data() + i, modifier);
  const auto key = LetterKey(final);
  return Framed(c, bytes, i + 1, key ? std::optional(ExtendedKey(*key, XtermModifier(modifier))) : std::nullopt);
}

// DCS, OSC, SOS, PM and APC: strings that run to ST or BEL.
bool StringIntroducer(char byte) { return byte == 'P' || byte == ']' || byte == 'X' || byte == '^' || byte == '_'; }

Step EscapeSequence(const Context& c, std::string_view bytes) {
  if (bytes.size() < 2) return Incomplete();
  const char second = bytes[1];
  if (second == '[') {
    if (bytes.size() < 3) return Incomplete();
    return bytes[2] == '[' ? LinuxConsoleFunctionKey(c, bytes) : ControlSequence(c, bytes);
  }
  if (second == 'O') return SingleShift(c, bytes);
  // Alt+Shift+P and Alt+Shift+X send what begins a string, with nothing after it.
  if (StringIntroducer(second)) return bytes.size() < 3 ? Incomplete() : Enter(2, DecoderInside::ControlString, second);
  if (second == Esc || static_cast<std::uint8_t>(second) >= 0x80) return Key(1, Ordinary(27));
  return Framed(c, bytes, 2, AltKey(static_cast<std::uint8_t>(second)));
}

Step ControlKey(std::uint8_t byte) {
  switch (byte) {
    case '\r': case '\n': return Key(1, Ordinary(13));
    case 0x7F: case 0x08: return Key(1, Ordinary(8));
    case 0x00: return Dropped(1);
    default: return Key(1, Ordinary(byte));
  }
}

Step MetaKey(std::uint8_t byte) { return KeyOrDropped(1, AltKey(byte & 0x7F)); }

// A byte above 7Fh outside UTF-8: a Latin-1 letter where the terminal sends Alt as ESC and
// the key, else Alt with the key below it.
Step EightBitByte(const Context& c, std::uint8_t byte) {
  if (!c.answers.ModeOn(MetaSendsEscapeMode)) return MetaKey(byte);
  const auto character = UnicodeToCodePage437(byte);
  return character ? Key(1, Ordinary(*character)) : Dropped(1);
}

int Utf8Length(std::uint8_t lead) {
  if (lead >= 0xC2 && lead <= 0xDF) return 2;
  if (lead >= 0xE0 && lead <= 0xEF) return 3;
  if (lead >= 0xF0 && lead <= 0xF4) return 4;
  return 0;
}

bool Continuation(char byte) { return (static_cast<std::uint8_t>(byte) & 0xC0) == 0x80; }

Step Utf8Character(std::string_view bytes) {
  const auto lead = static_cast<std::uint8_t>(bytes[0]);
  const int length = Utf8Length(lead);
  if (length == 0) return MetaKey(lead);
  for (std::size_t i = 1; i < bytes.size() && i < static_cast<std::size_t>(length); ++i)
    if (!Continuation(bytes[i])) return MetaKey(lead);  // a meta-bit key, then something else
  if (bytes.size() < static_cast<std::size_t>(length)) return Incomplete();
  char32_t code = lead & (0x7F >> length);
  for (int i = 1; i < length; ++i) code = (code << 6) | (static_cast<std::uint8_t>(bytes[i]) & 0x3F);
  const auto character = UnicodeToCodePage437(code);
  return character ? Key(length, Ordinary(*character)) : Dropped(length);
}

Step NextStep(const Context& c, std::string_view bytes) {
  const auto first = static_cast<std::uint8_t>(bytes[0]);
  if (first == Esc) return EscapeSequence(c, bytes);
  if (first < 0x20 || first == 0x7F) return ControlKey(first);
  if (first < 0x80) return Key(1, Ordinary(first));
  return c.utf8 ? Utf8Character(bytes) : EightBitByte(c, first);
}

// What an incomplete sequence means once nothing more has come.
Step Settled(const Context& c, std::string_view bytes) {
  if (bytes == "\x1b") return Key(1, Ordinary(27));
  // Alt+Shift+O sends what begins a sequence: ESC O, with nothing after it.
  if (bytes.size() == 2 && bytes[0] == Esc)
    return Framed(c, bytes, 2, AltKey(static_cast<std::uint8_t>(bytes[1])));
  if (bytes.size() == 1 && c.utf8) return MetaKey(static_cast<std::uint8_t>(bytes[0]));
  return Dropped(bytes.size());
}

}  // namespace

KeyDecoder::KeyDecoder(bool utf8, std::vector<KeyString> terminalKeys)
    : utf8_(utf8), terminalKeys_(std::move(terminalKeys)) {}

void KeyDecoder::Feed(std::string_view bytes, std::int64_t now) {
  if (bytes.empty()) return;
  pending_.append(bytes);
  lastByte_ = now;
  Drain(false);
}

void KeyDecoder::Settle(std::int64_t now) {
  if (const auto deadline = SettleDeadline(); deadline && now >= *deadline) Drain(true);
}

bool KeyDecoder::Begun() const {
  return inside_ != DecoderInside::Nothing || (pending_.size() >= 3 && pending_[0] == Esc);
}

std::optional<std::int64_t> KeyDecoder::SettleDeadline() const {
  if (pending_.empty() && inside_ == DecoderInside::Nothing) return std::nullopt;
  return lastByte_ + (Begun() ? ReplyWaitNanoseconds : SequenceWaitNanoseconds);
}

std::optional<KeyPress> KeyDecoder::NextKey() {
  if (keys_.empty()) return std::nullopt;
  const KeyPress key = keys_.front();
  keys_.pop_front();
  return key;
}

void KeyDecoder::EndString() {
  if (stringKind_ == 'P') NoteDeviceControl(answers_, stringBody_);
  stringBody_.clear();
  inside_ = DecoderInside::Nothing;
}

void KeyDecoder::AbandonString() {
  stringBody_.clear();
  inside_ = DecoderInside::Nothing;
}

bool KeyDecoder::ContinueInside() {
  std::size_t i = 0;
  for (; i < pending_.size() && inside_ != DecoderInside::Nothing; ++i) {
    const char byte = pending_[i];
    switch (inside_) {
      case DecoderInside::MouseReport:
        if (--mouseBytesLeft_ == 0) inside_ = DecoderInside::Nothing;
        break;
      case DecoderInside::ControlSequence:
        if (byte < 0x20 || byte > 0x7E) {
          // Broken off: the byte is read afresh.
          inside_ = DecoderInside::Nothing;
          pending_.erase(0, i);
          return true;
        }
        if (byte >= 0x40) inside_ = DecoderInside::Nothing;
        break;
      case DecoderInside::StringEscape:
        if (byte != '\\') {
          // An ESC that does not end the string begins a sequence of its own.
          AbandonString();
          pending_.replace(0, i, 1, Esc);
          return true;
        }
        EndString();
        break;
      case DecoderInside::ControlString:
        if (byte == Esc) inside_ = DecoderInside::StringEscape;
        else if (byte == Bell) EndString();
        else if (byte == Cancel || byte == Substitute) AbandonString();
        else if (stringBody_.size() < LongestKept) stringBody_ += byte;
        break;
      case DecoderInside::Nothing: break;
    }
  }
  pending_.erase(0, i);
  return inside_ == DecoderInside::Nothing;
}

void KeyDecoder::Drain(bool settle) {
  const Context context{utf8_, terminalKeys_, answers_};
  for (;;) {
    if (inside_ != DecoderInside::Nothing) {
      if (!ContinueInside()) break;
      continue;
    }
    if (pending_.empty()) break;
    Step step = NextStep(context, pending_);
    if (step.incomplete) {
      if (!settle) return;
      step = Settled(context, pending_);
    }
    if (step.key) keys_.push_back(*step.key);
    inside_ = step.enter;
    stringKind_ = step.stringKind;
    stringBody_.clear();
    mouseBytesLeft_ = MouseReportBytes;
    pending_.erase(0, step.consumed);
  }
  if (!settle) return;
  // Nothing more is coming for a sequence still unfinished when the wait is over; an ESC
  // last in a string is the Esc key.
  const bool escape = inside_ == DecoderInside::StringEscape;
  AbandonString();
  if (escape) {
    pending_.assign(1, Esc);
    Drain(true);
  }
}

}  // namespace almanor
