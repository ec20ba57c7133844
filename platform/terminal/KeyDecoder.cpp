#include "platform/terminal/KeyDecoder.h"

#include <charconv>
#include <vector>

#include "platform/model/CodePage437.h"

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
KeyPress Extended(std::uint8_t scanCode) { return {0, scanCode}; }
std::uint8_t FunctionKey(int n) { return static_cast<std::uint8_t>(scan::F1 + n - 1); }

Step Key(std::size_t consumed, KeyPress key) { return {false, consumed, key, {}}; }
Step Dropped(std::size_t consumed) { return {false, consumed, {}, {}}; }
Step Incomplete() { return {true, 0, {}, {}}; }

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

// Alt with a letter: only Alt+C and Alt+R mean something to the program.
std::optional<KeyPress> AltKey(std::uint8_t character) {
  switch (character | 0x20) {
    case 'c': return Extended(scan::AltC);
    case 'r': return Extended(scan::AltR);
    default: return std::nullopt;
  }
}

// The final letter shared by CSI and SS3 forms: arrows, Home, End, F1-F4.
std::optional<KeyPress> LetterKey(char final) {
  switch (final) {
    case 'A': return Extended(scan::Up);
    case 'B': return Extended(scan::Down);
    case 'C': return Extended(scan::Right);
    case 'D': return Extended(scan::Left);
    case 'H': return Extended(scan::Home);
    case 'F': return Extended(scan::End);
    case 'P': return Extended(FunctionKey(1));
    case 'Q': return Extended(FunctionKey(2));
    case 'R': return Extended(FunctionKey(3));
    case 'S': return Extended(FunctionKey(4));
    default: return std::nullopt;
  }
}

// "CSI n ~": the editing keys and F1-F10 of the VT220, rxvt, xterm and the Linux console.
std::optional<KeyPress> TildeKey(int n) {
  switch (n) {
    case 1: case 7: return Extended(scan::Home);
    case 4: case 8: return Extended(scan::End);
    case 2: return Extended(scan::Ins);
    case 3: return Extended(scan::Del);
    default: break;
  }
  if (n >= 11 && n <= 15) return Extended(FunctionKey(n - 10));
  if (n >= 17 && n <= 21) return Extended(FunctionKey(n - 11));
  return std::nullopt;
}

Step ControlSequence(std::string_view bytes) {
  std::size_t i = 2;
  while (i < bytes.size() && bytes[i] >= 0x20 && bytes[i] <= 0x3F) ++i;
  if (i == bytes.size()) return bytes.size() > LongestSequence ? Dropped(i) : Incomplete();
  const char final = bytes[i];
  if (final < 0x40 || final > 0x7E) return Dropped(i);  // broken off by a control byte
  const std::size_t consumed = i + 1;
  std::string_view params = bytes.substr(2, i - 2);

  if (final == 'c' && params.starts_with('?')) {
    bool sixel = false;
    for (int n : Numbers(params.substr(1))) sixel = sixel || n == PrimaryAttributesSixel;
    return {false, consumed, {}, sixel};
  }
  const std::vector<int> numbers = Numbers(params);
  if (params.find_first_not_of("0123456789;") != std::string_view::npos) return Dropped(consumed);
  // A modifier other than none (Shift+F1, Ctrl+Up, ...) is a key the program has not.
  if (numbers.size() > 1 && numbers[1] != 1) return Dropped(consumed);
  std::optional<KeyPress> key;
  if (final == '~' && !numbers.empty()) key = TildeKey(numbers[0]);
  else if (numbers.empty() || numbers[0] == 1) key = LetterKey(final);
  return key ? Key(consumed, *key) : Dropped(consumed);
}

Step LinuxConsoleFunctionKey(std::string_view bytes) {
  if (bytes.size() < 4) return Incomplete();
  const char letter = bytes[3];
  if (letter >= 'A' && letter <= 'E') return Key(4, Extended(FunctionKey(letter - 'A' + 1)));
  return Dropped(4);
}

Step SingleShift(std::string_view bytes) {
  if (bytes.size() < 3) return Incomplete();
  std::size_t i = 2;
  while (i < bytes.size() && bytes[i] >= '0' && bytes[i] <= '9') ++i;
  if (i == bytes.size()) return Incomplete();
  if (i > 2) return Dropped(i + 1);  // a modified key
  const auto key = LetterKey(bytes[2]);
  return key ? Key(3, *key) : Dropped(3);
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
  const auto alt = AltKey(second);
  return alt ? Key(2, *alt) : Dropped(2);
}

Step ControlKey(std::uint8_t byte) {
  switch (byte) {
    case '\r': case '\n': return Key(1, Ordinary(13));
    case 0x7F: case 0x08: return Key(1, Ordinary(8));
    case 0x00: return Dropped(1);
    default: return Key(1, Ordinary(byte));
  }
}

Step MetaKey(std::uint8_t byte) {
  const auto alt = AltKey(byte & 0x7F);
  return alt ? Key(1, *alt) : Dropped(1);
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
