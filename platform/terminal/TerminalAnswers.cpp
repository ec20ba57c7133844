/*
 * Sorts complete terminal replies by their marker and final byte, or by their prefix, and stores
 * the decoded values in a TerminalAnswers. Parameters pass Digits before Numbers reads them, so
 * Numbers needs no error path of its own. A reply that fits no pattern leaves the record as it
 * was; a later one of the same sort replaces the earlier value, while the primary count keeps
 * growing.
 */
#include "platform/terminal/TerminalAnswers.h"

#include <algorithm>
#include <charconv>

namespace almanor {

namespace {

constexpr int SixelFeature = 4;

// An empty field reads as 0 and keeps its place, so "1;;3" gives 1, 0, 3. A closing semicolon adds
// nothing: "6;" gives just 6, and empty text gives an empty list.
std::vector<int> Numbers(std::string_view text) {
  std::vector<int> numbers;
  while (!text.empty()) {
    const std::size_t end = std::min(text.find(';'), text.size());
    int n = 0;
    std::from_chars(text.data(), text.data() + end, n);
    numbers.push_back(n);
    if (end == text.size()) break;
    text.remove_prefix(end + 1);
  }
  return numbers;
}

bool Digits(std::string_view text) {
  return !text.empty() && text.find_first_not_of("0123456789;") == std::string_view::npos;
}

// All or nothing: an odd length or one bad digit rejects the whole string. "524742" gives "RGB".
std::optional<std::string> FromHex(std::string_view hex) {
  if (hex.size() % 2 != 0) return std::nullopt;
  std::string text;
  for (std::size_t i = 0; i < hex.size(); i += 2) {
    unsigned value = 0;
    const auto [end, error] = std::from_chars(hex.data() + i, hex.data() + i + 2, value, 16);
    // The end check catches a pair such as "4g", where from_chars stops after one digit without an
    // error.
    if (error != std::errc{} || end != hex.data() + i + 2) return std::nullopt;
    text.push_back(static_cast<char>(value));
  }
  return text;
}

// "name=value" pairs in hex, separated by semicolons.
void NoteCapabilities(TerminalAnswers& answers, std::string_view pairs) {
  while (!pairs.empty()) {
    const std::size_t end = std::min(pairs.find(';'), pairs.size());
    const std::string_view pair = pairs.substr(0, end);
    const std::size_t equals = pair.find('=');
    const auto name = FromHex(pair.substr(0, equals));
    // A name without '=' is stored with an empty value, so its presence can still be tested.
    const auto value = equals == std::string_view::npos ? std::optional<std::string>("")
                                                        : FromHex(pair.substr(equals + 1));
    if (name && value) answers.capabilities[*name] = *value;
    if (end == pairs.size()) break;
    pairs.remove_prefix(end + 1);
  }
}

}  // namespace

bool TerminalAnswers::Sixel() const {
  // The first number is the class, so the search starts after it; min keeps the start within an
  // empty list.
  return std::find(primaryAttributes.begin() + std::min<std::size_t>(1, primaryAttributes.size()),
                   primaryAttributes.end(), SixelFeature) != primaryAttributes.end();
}

bool TerminalAnswers::ModeOn(int mode) const {
  const auto found = privateModes.find(mode);
  return found != privateModes.end() &&
         (found->second == ModeState::Set || found->second == ModeState::PermanentlySet);
}

void NoteControlSequence(TerminalAnswers& answers, std::string_view between, char final) {
  if (between.empty()) return;
  const char marker = between.front();
  const std::string_view rest = between.substr(1);
  if (final == 'c' && marker == '?' && (rest.empty() || Digits(rest))) {
    ++answers.primaryAnswers;
    answers.primaryAttributes = Numbers(rest);
  } else if (final == 'c' && marker == '>' && Digits(rest)) {
    answers.secondaryAttributes = Numbers(rest);
  } else if (final == 'y' && marker == '?' && rest.ends_with('$') && Digits(rest.substr(0, rest.size() - 1))) {
    const std::vector<int> numbers = Numbers(rest.substr(0, rest.size() - 1));
    // The range check keeps the cast within ModeState: "?25;2$" before 'y' records mode 25 as
    // Reset, while a state of 5 is dropped.
    if (numbers.size() == 2 && numbers[1] >= 0 && numbers[1] <= 4)
      answers.privateModes[numbers[0]] = static_cast<ModeState>(numbers[1]);
  }
}

void NoteDeviceControl(TerminalAnswers& answers, std::string_view body) {
  if (body.starts_with(">|")) {
    answers.version = std::string(body.substr(2));
  } else if (body.starts_with("1$r") && body.ends_with('m')) {
    // Drops the three-byte prefix and the final 'm': "1$r0;1m" leaves "0;1".
    answers.rendition = std::string(body.substr(3, body.size() - 4));
  } else if (body.starts_with("1+r")) {
    NoteCapabilities(answers, body.substr(3));
  }
}

}  // namespace almanor
