#include "platform/terminal/KeyDecoder.h"

#include <cctype>
#include <charconv>
#include <vector>

#include "platform/model/CodePage437.h"
#include "platform/model/PcKeys.h"

namespace almanor {

namespace {

constexpr char Esc = 0x1B;
constexpr std::size_t LongestSequence = 32;
constexpr std::uint8_t PrimaryAttributesSixel = 4;

// What the bytes at the front of the pending input come to.
struct Step {
  bool incomplete = false;
  std::size_t consumed = 0;
  std::optional<KeyPress> key;
  std::optional<bool> sixel;
};

KeyPress Ordinary(std::uint8_t character) { return {character, 0}; }

Step Key(std::size_t consumed, KeyPress key) { return {false, consumed, key, {}}; }
Step Dropped(std::size_t consumed) { return {false, consumed, {}, {}}; }
Step Incomplete() { return {true, 0, {}, {}}; }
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

// Parameters, then a final byte; rxvt's Shift form ends in '$', elsewhere an intermediate.
// One longer than any key's is dropped at the same byte however the input was read.
Step ControlSequence(std::string_view bytes) {
  const std::size_t end = std::min(bytes.size(), LongestSequence);
  std::size_t i = 2;
  while (i < end && bytes[i] >= 0x20 && bytes[i] <= 0x3F) {
    if (bytes[i] == '$' && bytes.substr(2, i - 2).find_first_not_of("0123456789") == std::string_view::npos)
      break;
    ++i;
  }
  if (i == LongestSequence) return Dropped(i);
  if (i == bytes.size()) return Incomplete();
  const char final = bytes[i];
  if ((final < 0x40 || final > 0x7E) && final != '$') return Dropped(i);  // broken off by a control byte
  const std::size_t consumed = i + 1;
  std::string_view params = bytes.substr(2, i - 2);

  if (final == 'c' && params.starts_with('?')) {
    bool sixel = false;
    for (int n : Numbers(params.substr(1))) sixel = sixel || n == PrimaryAttributesSixel;
    return {false, consumed, {}, sixel};
  }
  if (params.find_first_not_of("0123456789;") != std::string_view::npos) return Dropped(consumed);
  return KeyOrDropped(consumed, ParameterKey(final, Numbers(params)));
}

Step LinuxConsoleFunctionKey(std::string_view bytes) {
  if (bytes.size() < 4) return Incomplete();
  const char letter = bytes[3];
  if (letter >= 'A' && letter <= 'E') return Key(4, ExtendedKey(FunctionKey(letter - 'A' + 1)));
  return Dropped(4);
}

// "SS3 letter", with a modifier digit in older xterms ("SS3 5 A"); rxvt's Ctrl+arrows.
Step SingleShift(std::string_view bytes) {
  if (bytes.size() < 3) return Incomplete();
  std::size_t i = 2;
  while (i < bytes.size() && bytes[i] >= '0' && bytes[i] <= '9') ++i;
  if (i == bytes.size()) return Incomplete();
  const char final = bytes[i];
  if (i == 2)
    if (const auto arrow = RxvtArrow(final)) return Key(3, ExtendedKey(*arrow, KeyModifier::Ctrl));
  int modifier = 1;
  std::from_chars(bytes.data() + 2, bytes.data() + i, modifier);
  const auto key = LetterKey(final);
  return KeyOrDropped(i + 1, key ? std::optional(ExtendedKey(*key, XtermModifier(modifier))) : std::nullopt);
}

Step EscapeSequence(std::string_view bytes) {
  if (bytes.size() < 2) return Incomplete();
  const auto second = static_cast<std::uint8_t>(bytes[1]);
  if (second == '[') {
    if (bytes.size() < 3) return Incomplete();
    return bytes[2] == '[' ? LinuxConsoleFunctionKey(bytes) : ControlSequence(bytes);
  }
  if (second == 'O') return SingleShift(bytes);
  if (second == Esc || second >= 0x80) return Key(1, Ordinary(27));
  return KeyOrDropped(2, AltKey(second));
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

Step NextStep(std::string_view bytes, bool utf8) {
  const auto first = static_cast<std::uint8_t>(bytes[0]);
  if (first == Esc) return EscapeSequence(bytes);
  if (first < 0x20 || first == 0x7F) return ControlKey(first);
  if (first < 0x80) return Key(1, Ordinary(first));
  return utf8 ? Utf8Character(bytes) : MetaKey(first);
}

// What an incomplete sequence means once nothing more has come.
Step Settled(std::string_view bytes, bool utf8) {
  if (bytes == "\x1b") return Key(1, Ordinary(27));
  // Alt+Shift+O sends what begins a sequence: ESC O, with nothing after it.
  if (bytes.size() == 2 && bytes[0] == Esc)
    return KeyOrDropped(2, AltKey(static_cast<std::uint8_t>(bytes[1])));
  if (bytes.size() == 1 && utf8) return MetaKey(static_cast<std::uint8_t>(bytes[0]));
  return Dropped(bytes.size());
}

}  // namespace

void KeyDecoder::Feed(std::string_view bytes, std::int64_t now) {
  if (bytes.empty()) return;
  pending_.append(bytes);
  lastByte_ = now;
  Drain(false);
}

void KeyDecoder::Settle(std::int64_t now) {
  if (!pending_.empty() && now - lastByte_ >= SequenceWaitNanoseconds) Drain(true);
}

std::optional<std::int64_t> KeyDecoder::SettleDeadline() const {
  if (pending_.empty()) return std::nullopt;
  return lastByte_ + SequenceWaitNanoseconds;
}

std::optional<KeyPress> KeyDecoder::NextKey() {
  if (keys_.empty()) return std::nullopt;
  const KeyPress key = keys_.front();
  keys_.pop_front();
  return key;
}

void KeyDecoder::Drain(bool settle) {
  while (!pending_.empty()) {
    Step step = NextStep(pending_, utf8_);
    if (step.incomplete) {
      if (!settle) return;
      step = Settled(pending_, utf8_);
    }
    if (step.key) keys_.push_back(*step.key);
    if (step.sixel) sixel_ = step.sixel;
    pending_.erase(0, step.consumed);
  }
}

}  // namespace almanor
