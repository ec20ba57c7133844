#include "platform/web/KeyTranslation.h"

#include <array>
#include <utility>

#include "platform/model/CodePage437.h"
#include "platform/model/PcKeys.h"

namespace almanor {

namespace {

constexpr std::uint8_t Return = 13, Escape = 27, Backspace = 8, Tab = 9;

// The physical keys that give extended keys. The keypad's keys reach this table only when
// they type no digit, that is with Num Lock off. F11 and F12 stay the browser's.
constexpr std::array<std::pair<std::string_view, PcKey>, 30> ExtendedKeys = {{
    {"F1", PcKey::F1},          {"F2", PcKey::F2},           {"F3", PcKey::F3},
    {"F4", PcKey::F4},          {"F5", PcKey::F5},           {"F6", PcKey::F6},
    {"F7", PcKey::F7},          {"F8", PcKey::F8},           {"F9", PcKey::F9},
    {"F10", PcKey::F10},        {"Home", PcKey::Home},       {"ArrowUp", PcKey::Up},
    {"PageUp", PcKey::PageUp},  {"ArrowLeft", PcKey::Left},  {"ArrowRight", PcKey::Right},
    {"End", PcKey::End},        {"ArrowDown", PcKey::Down},  {"PageDown", PcKey::PageDown},
    {"Insert", PcKey::Ins},     {"Delete", PcKey::Del},      {"Numpad7", PcKey::Home},
    {"Numpad8", PcKey::Up},     {"Numpad9", PcKey::PageUp},  {"Numpad4", PcKey::Left},
    {"Numpad6", PcKey::Right},  {"Numpad1", PcKey::End},     {"Numpad2", PcKey::Down},
    {"Numpad3", PcKey::PageDown}, {"Numpad0", PcKey::Ins},   {"NumpadDecimal", PcKey::Del},
}};

constexpr std::array<std::pair<std::string_view, std::uint8_t>, 5> ControlKeys = {{
    {"Enter", Return}, {"NumpadEnter", Return}, {"Escape", Escape}, {"Backspace", Backspace}, {"Tab", Tab},
}};

// The physical letter and digit keys, by the character they have on the PC's own keyboard.
constexpr std::string_view LetterPrefix = "Key", DigitPrefix = "Digit";

template <typename Value, std::size_t N>
std::optional<Value> Find(const std::array<std::pair<std::string_view, Value>, N>& table, std::string_view code) {
  for (const auto& [name, value] : table)
    if (name == code) return value;
  return std::nullopt;
}

std::optional<std::uint8_t> PcCharacterOf(std::string_view code) {
  for (const std::string_view prefix : {LetterPrefix, DigitPrefix})
    if (code.size() == prefix.size() + 1 && code.starts_with(prefix))
      return static_cast<std::uint8_t>(code.back());
  return std::nullopt;
}

KeyModifier StrongestModifier(unsigned state) {
  if (state & key_state::Ctrl) return KeyModifier::Ctrl;
  if (state & key_state::Alt) return KeyModifier::Alt;
  if (state & key_state::Shift) return KeyModifier::Shift;
  return KeyModifier::None;
}

TranslatedKey Kept(std::optional<KeyPress> press) { return {press, true}; }

// A character whose byte is below the space (code page 437 shows pictures there, such as
// a note for 13) would reach the program as a control key: it types nothing.
TranslatedKey CharacterKey(char32_t character) {
  const auto byte = UnicodeToCodePage437(character);
  return Kept(byte && *byte >= ' ' ? std::optional(KeyPress{*byte, 0}) : std::nullopt);
}

TranslatedKey AltKeyOf(std::string_view code) {
  if (code == "AltLeft" || code == "AltRight") return Kept(std::nullopt);  // the menu bar
  if (const auto character = PcCharacterOf(code))
    if (const auto key = AltKey(*character)) return Kept(*key);
  return {};
}

}  // namespace

TranslatedKey TranslateKey(const BrowserKey& key) {
  if (key.state & key_state::Meta) return {};
  if (!key.character)
    if (const auto extended = Find(ExtendedKeys, key.code))
      return Kept(ExtendedKey(*extended, StrongestModifier(key.state)));
  const bool alt = key.state & key_state::Alt, ctrl = key.state & key_state::Ctrl;
  if (alt && !ctrl) return AltKeyOf(key.code);
  if (ctrl && !alt) return {};
  // Ctrl and Alt together typing a character is AltGr.
  if (key.character) return CharacterKey(key.character);
  if (const auto control = Find(ControlKeys, key.code)) {
    // Shift+Tab leaves the screen for the page's own controls; the program reads no back-tab.
    if (*control == Tab && key.state & key_state::Shift) return {};
    return Kept(KeyPress{*control, 0});
  }
  return {};
}

std::uint8_t LockFlagsOf(unsigned state) {
  std::uint8_t flags = 0;
  if (state & key_state::CapsLock) flags |= CapsLockFlag;
  if (state & key_state::NumLock) flags |= NumLockFlag;
  return flags;
}

}  // namespace almanor
