#include "platform/web/KeyTranslation.h"

#include <array>
#include <span>
#include <utility>

#include "platform/model/CodePage437.h"

namespace almanor {

namespace {

constexpr std::uint8_t Return = 13, Escape = 27, Backspace = 8, Tab = 9;
constexpr std::uint8_t ShiftTabScan = 0x0F;
// Shift with F1..F10 gives these scan codes from 54h on.
constexpr std::uint8_t ShiftF1Scan = 0x54;

// The physical keys that give extended keys. The keypad's keys reach this table only when
// they type no digit, that is with Num Lock off.
constexpr std::array<std::pair<std::string_view, std::uint8_t>, 30> ExtendedKeys = {{
    {"F1", 0x3B},           {"F2", 0x3C},        {"F3", 0x3D},         {"F4", 0x3E},
    {"F5", 0x3F},           {"F6", 0x40},        {"F7", 0x41},         {"F8", 0x42},
    {"F9", 0x43},           {"F10", 0x44},       {"Home", 0x47},       {"ArrowUp", 0x48},
    {"PageUp", 0x49},       {"ArrowLeft", 0x4B}, {"ArrowRight", 0x4D}, {"End", 0x4F},
    {"ArrowDown", 0x50},    {"PageDown", 0x51},  {"Insert", 0x52},     {"Delete", 0x53},
    {"Numpad7", 0x47},      {"Numpad8", 0x48},   {"Numpad9", 0x49},    {"Numpad4", 0x4B},
    {"Numpad6", 0x4D},      {"Numpad1", 0x4F},   {"Numpad2", 0x50},    {"Numpad3", 0x51},
    {"Numpad0", 0x52},      {"NumpadDecimal", 0x53},
}};

constexpr std::array<std::pair<std::string_view, std::uint8_t>, 5> ControlKeys = {{
    {"Enter", Return}, {"NumpadEnter", Return}, {"Escape", Escape}, {"Backspace", Backspace}, {"Tab", Tab},
}};

// The scan codes of the letter keys A to Z, which Alt+letter gives.
constexpr std::string_view LetterScanCodes =
    "\x1E\x30\x2E\x20\x12\x21\x22\x23\x17\x24\x25\x26\x32\x31\x18\x19\x10\x13\x1F\x14\x16\x2F\x11\x2D\x15\x2C";
constexpr std::string_view LetterPrefix = "Key";

std::optional<std::uint8_t> Find(std::span<const std::pair<std::string_view, std::uint8_t>> table,
                                 std::string_view code) {
  for (const auto& [name, value] : table)
    if (name == code) return value;
  return std::nullopt;
}

bool IsFunctionKey(std::uint8_t scan) { return scan >= 0x3B && scan <= 0x44; }

TranslatedKey Kept(KeyPress press) { return {press, true}; }

TranslatedKey AltKey(std::string_view code) {
  if (code == "AltLeft" || code == "AltRight") return {std::nullopt, true};  // the menu bar
  if (code.size() == LetterPrefix.size() + 1 && code.starts_with(LetterPrefix)) {
    const char letter = code.back();
    if (letter >= 'A' && letter <= 'Z')
      return Kept({0, static_cast<std::uint8_t>(LetterScanCodes[letter - 'A'])});
  }
  return {};
}

TranslatedKey CharacterKey(char32_t character) {
  const auto byte = UnicodeToCodePage437(character);
  if (!byte) return {std::nullopt, true};
  return Kept({*byte, 0});
}

TranslatedKey NamedKey(std::string_view code, bool shift) {
  if (const auto control = Find(ControlKeys, code)) {
    if (*control == Tab && shift) return Kept({0, ShiftTabScan});
    return Kept({*control, 0});
  }
  if (const auto scan = Find(ExtendedKeys, code)) {
    if (shift && IsFunctionKey(*scan)) return Kept({0, static_cast<std::uint8_t>(*scan - 0x3B + ShiftF1Scan)});
    return Kept({0, *scan});
  }
  return {};
}

}  // namespace

TranslatedKey TranslateKey(const BrowserKey& key) {
  const bool alt = key.state & key_state::Alt, ctrl = key.state & key_state::Ctrl;
  if (key.state & key_state::Meta) return {};
  // Ctrl and Alt together typing a character is AltGr.
  if (alt && ctrl && key.character) return CharacterKey(key.character);
  if (alt && !ctrl) return AltKey(key.code);
  if (ctrl) return {};
  if (key.character) return CharacterKey(key.character);
  return NamedKey(key.code, key.state & key_state::Shift);
}

std::uint8_t LockFlagsOf(unsigned state) {
  std::uint8_t flags = 0;
  if (state & key_state::CapsLock) flags |= CapsLockFlag;
  if (state & key_state::NumLock) flags |= NumLockFlag;
  return flags;
}

}  // namespace almanor
