/*
 * Turns one command-line argument into a typed step for the key script. ParseStep splits the
 * argument into a kind and a value, and the helpers look up key and lock names, giving an empty
 * optional for a name they don't know. That emptiness passes straight up to the caller, which
 * reports the bad argument. No state is kept between calls.
 */
#include "tools/screen-frames/KeyScript.h"

#include <array>
#include <cctype>
#include <utility>

namespace almanor {

namespace {

// Each pair holds a character and a scan code; keys without a character carry 0 there. Names match
// exactly, including case.
constexpr std::array<std::pair<std::string_view, KeyPress>, 14> NamedKeys = {{
    {"Enter", {'\r', 0}},       {"Esc", {0x1B, 0}},          {"Tab", {'\t', 0}},
    {"Backspace", {8, 0}},        {"Up", {0, scan::Up}},        {"Down", {0, scan::Down}},
    {"Left", {0, scan::Left}},  {"Right", {0, scan::Right}},  {"Home", {0, scan::Home}},
    {"End", {0, scan::End}},    {"PgUp", {0, 0x49}},          {"PgDn", {0, 0x51}},
    {"Ins", {0, scan::Ins}},    {"Del", {0, scan::Del}},
}};

// The scan codes of the letter keys, A to Z, as Alt+letter gives them.
constexpr std::string_view LetterScanCodes =
    "\x1E\x30\x2E\x20\x12\x21\x22\x23\x17\x24\x25\x26\x32\x31\x18\x19\x10\x13\x1F\x14\x16\x2F\x11\x2D\x15\x2C";

std::optional<KeyPress> NamedKey(std::string_view name) {
  for (const auto& [known, key] : NamedKeys)
    if (name == known) return key;
  if (name.size() >= 2 && name[0] == 'F') {
    const std::string digits(name.substr(1));
    if (digits.find_first_not_of("0123456789") != std::string::npos) return std::nullopt;
    const int n = std::stoi(digits);
    // Relies on consecutive scan codes from F1 on: F10 gives scan::F1 + 9. F11 falls through to
    // the empty result.
    if (n >= 1 && n <= 10) return KeyPress{0, static_cast<std::uint8_t>(scan::F1 + n - 1)};
  }
  // Either case works: Alt+c and Alt+C both take index 2, scan code 0x2E.
  if (name.size() == 5 && name.substr(0, 4) == "Alt+" && std::isalpha(static_cast<unsigned char>(name[4])))
    return KeyPress{0, static_cast<std::uint8_t>(LetterScanCodes[std::toupper(name[4]) - 'A'])};
  return std::nullopt;
}

std::optional<std::uint8_t> LockFlags(std::string_view name) {
  // A present 0, unlike the empty result, so locks:none is a valid step that sets no flags.
  if (name == "none") return 0;
  if (name == "caps") return CapsLockFlag;
  if (name == "num") return NumLockFlag;
  if (name == "caps+num") return CapsLockFlag | NumLockFlag;
  return std::nullopt;
}

}  // namespace

std::optional<ScriptStep> ParseStep(std::string_view argument) {
  // Only the first colon separates, so text:a:b types "a:b".
  const auto colon = argument.find(':');
  if (colon == std::string_view::npos) return std::nullopt;
  const std::string_view kind = argument.substr(0, colon);
  const std::string_view value = argument.substr(colon + 1);
  if (kind == "text") {
    TypeKeys typed;
    // Characters go in byte by byte with scan code 0; an empty value gives a step with no keys.
    for (char c : value) typed.keys.push_back({static_cast<std::uint8_t>(c), 0});
    return typed;
  }
  if (kind == "key") {
    if (const auto key = NamedKey(value)) return TypeKeys{{*key}};
    return std::nullopt;
  }
  if (kind == "locks") {
    if (const auto flags = LockFlags(value)) return SetLocks{*flags};
    return std::nullopt;
  }
  // The name becomes a file name in the output folder, so an empty one or one with a slash is
  // refused.
  if (kind == "frame" && !value.empty() && value.find('/') == std::string_view::npos)
    return TakeFrame{std::string(value)};
  return std::nullopt;
}

}  // namespace almanor
