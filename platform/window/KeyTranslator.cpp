#include "platform/window/KeyTranslator.h"

#include <array>

#include "platform/model/CodePage437.h"
#include "platform/model/PcKeys.h"

namespace almanor {

namespace {

constexpr std::uint8_t NoCharacter = 0;
constexpr std::uint8_t FirstPrintable = 0x20, DeleteCharacter = 0x7F;

struct ControlKey {
  SDL_Scancode scancode;
  std::uint8_t character, scanCode;
};
constexpr std::array<ControlKey, 4> ControlKeys{{
    {SDL_SCANCODE_RETURN, '\r', 0x1C},
    {SDL_SCANCODE_ESCAPE, 0x1B, 0x01},
    {SDL_SCANCODE_BACKSPACE, 0x08, 0x0E},
    {SDL_SCANCODE_TAB, 0x09, 0x0F},
}};

struct CursorKey {
  SDL_Scancode scancode;
  PcKey key;
};
constexpr std::array<CursorKey, 10> CursorKeys{{
    {SDL_SCANCODE_UP, PcKey::Up}, {SDL_SCANCODE_DOWN, PcKey::Down}, {SDL_SCANCODE_LEFT, PcKey::Left},
    {SDL_SCANCODE_RIGHT, PcKey::Right}, {SDL_SCANCODE_HOME, PcKey::Home}, {SDL_SCANCODE_END, PcKey::End},
    {SDL_SCANCODE_PAGEUP, PcKey::PageUp}, {SDL_SCANCODE_PAGEDOWN, PcKey::PageDown},
    {SDL_SCANCODE_INSERT, PcKey::Ins}, {SDL_SCANCODE_DELETE, PcKey::Del},
}};

// The keypad's digit keys: the digit with Num Lock, else the cursor key on the same key
// (5 has none). The scan codes are the keypad's own.
struct PadDigit {
  SDL_Scancode scancode;
  std::uint8_t character, scanCode;
  std::optional<PcKey> moves;
};
constexpr std::array<PadDigit, 11> PadDigits{{
    {SDL_SCANCODE_KP_7, '7', 0x47, PcKey::Home}, {SDL_SCANCODE_KP_8, '8', 0x48, PcKey::Up},
    {SDL_SCANCODE_KP_9, '9', 0x49, PcKey::PageUp}, {SDL_SCANCODE_KP_4, '4', 0x4B, PcKey::Left},
    {SDL_SCANCODE_KP_5, '5', 0x4C, std::nullopt}, {SDL_SCANCODE_KP_6, '6', 0x4D, PcKey::Right},
    {SDL_SCANCODE_KP_1, '1', 0x4F, PcKey::End}, {SDL_SCANCODE_KP_2, '2', 0x50, PcKey::Down},
    {SDL_SCANCODE_KP_3, '3', 0x51, PcKey::PageDown}, {SDL_SCANCODE_KP_0, '0', 0x52, PcKey::Ins},
    {SDL_SCANCODE_KP_PERIOD, '.', 0x53, PcKey::Del},
}};

constexpr std::array<ControlKey, 5> PadOperators{{
    {SDL_SCANCODE_KP_DIVIDE, '/', 0x35},
    {SDL_SCANCODE_KP_MULTIPLY, '*', 0x37},
    {SDL_SCANCODE_KP_MINUS, '-', 0x4A},
    {SDL_SCANCODE_KP_PLUS, '+', 0x4E},
    {SDL_SCANCODE_KP_ENTER, '\r', 0x1C},
}};

constexpr int FunctionKeys = 12;

bool Held(const SDL_Keysym& key, Uint16 modifiers) { return (key.mod & modifiers) != 0; }

// The strongest modifier held, as the BIOS ranks them.
KeyModifier ModifierOf(const SDL_Keysym& key) {
  if (Held(key, KMOD_CTRL)) return KeyModifier::Ctrl;
  if (Held(key, KMOD_ALT)) return KeyModifier::Alt;
  if (Held(key, KMOD_SHIFT)) return KeyModifier::Shift;
  return KeyModifier::None;
}

// The character a key of the main block types unshifted on the present layout: a letter
// or a digit, which Alt and Ctrl can combine with.
std::optional<char> CharacterKeyOf(SDL_Keycode key) {
  if ((key >= SDLK_a && key <= SDLK_z) || (key >= SDLK_0 && key <= SDLK_9)) return static_cast<char>(key);
  return std::nullopt;
}

std::optional<int> FunctionKeyNumber(SDL_Scancode scancode) {
  if (scancode >= SDL_SCANCODE_F1 && scancode <= SDL_SCANCODE_F12) return scancode - SDL_SCANCODE_F1 + 1;
  return std::nullopt;
}

bool IsPadKey(SDL_Scancode scancode) { return scancode >= SDL_SCANCODE_KP_DIVIDE && scancode <= SDL_SCANCODE_KP_PERIOD; }

std::optional<KeyPress> PadKey(const SDL_Keysym& key) {
  const bool digits = Held(key, KMOD_NUM) != Held(key, KMOD_SHIFT);
  for (const PadDigit& pad : PadDigits)
    if (pad.scancode == key.scancode) {
      if (digits) return KeyPress{pad.character, pad.scanCode};
      // Shift has reversed Num Lock; it is no modifier of the cursor key as well.
      if (pad.moves) return ExtendedKey(*pad.moves, Held(key, KMOD_CTRL) ? KeyModifier::Ctrl : KeyModifier::None);
      return std::nullopt;
    }
  for (const ControlKey& pad : PadOperators)
    if (pad.scancode == key.scancode) return KeyPress{pad.character, pad.scanCode};
  return std::nullopt;
}

// Ctrl with a letter: its control code, on the letter's scan code.
std::optional<KeyPress> ControlLetter(const SDL_Keysym& key) {
  const auto character = CharacterKeyOf(key.sym);
  if (!character || *character < 'a' || !Held(key, KMOD_CTRL)) return std::nullopt;
  return KeyPress{static_cast<std::uint8_t>(*character - 'a' + 1), AltKey(*character)->scanCode};
}

// The code point at the front of UTF-8 text, and its length; a broken sequence is one
// byte of no character.
std::pair<std::optional<char32_t>, std::size_t> FirstCodePoint(std::string_view text) {
  const auto lead = static_cast<std::uint8_t>(text[0]);
  const std::size_t length = lead < 0x80 ? 1 : lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 0;
  if (length == 0 || length > text.size()) return {std::nullopt, 1};
  char32_t code = length == 1 ? lead : lead & (0x7F >> length);
  for (std::size_t i = 1; i < length; ++i) {
    const auto next = static_cast<std::uint8_t>(text[i]);
    if ((next & 0xC0) != 0x80) return {std::nullopt, i};
    code = code << 6 | (next & 0x3F);
  }
  return {code, length};
}

}  // namespace

std::uint8_t LockFlagsOf(Uint16 modifiers) {
  std::uint8_t flags = 0;
  if (modifiers & KMOD_CAPS) flags |= CapsLockFlag;
  if (modifiers & KMOD_NUM) flags |= NumLockFlag;
  return flags;
}

std::optional<KeyPress> KeyTranslator::OwnKey(const SDL_Keysym& key) const {
  if (IsPadKey(key.scancode)) return PadKey(key);
  if (const auto n = FunctionKeyNumber(key.scancode)) return ExtendedKey(FunctionKey(*n), ModifierOf(key));
  for (const CursorKey& cursor : CursorKeys)
    if (cursor.scancode == key.scancode) return ExtendedKey(cursor.key, ModifierOf(key));
  if (key.scancode == SDL_SCANCODE_TAB && Held(key, KMOD_SHIFT)) return KeyPress{NoCharacter, ShiftTabScanCode};
  for (const ControlKey& control : ControlKeys)
    if (control.scancode == key.scancode) return KeyPress{control.character, control.scanCode};
  return ControlLetter(key);
}

std::optional<WindowCommand> KeyTranslator::KeyDown(const SDL_Keysym& key) {
  Settle();
  textTaken_ = false;
  const bool enter = key.scancode == SDL_SCANCODE_RETURN || key.scancode == SDL_SCANCODE_KP_ENTER;
  if (Held(key, KMOD_ALT) && enter) return WindowCommand::ToggleFullScreen;
  if (Held(key, KMOD_CTRL) && key.scancode == SDL_SCANCODE_F5) return WindowCommand::SaveScreenshot;
  if (const auto character = CharacterKeyOf(key.sym); character && ModifierOf(key) == KeyModifier::Alt) {
    altKey_ = character;
    return std::nullopt;
  }
  if (const auto own = OwnKey(key)) {
    keys_.Add(*own);
    textTaken_ = true;
  }
  // Ctrl and Alt with other keys give nothing on the PC, whatever text they make here.
  if (Held(key, KMOD_CTRL | KMOD_ALT)) textTaken_ = true;
  return std::nullopt;
}

void KeyTranslator::Text(std::string_view utf8) {
  if (textTaken_) {
    textTaken_ = false;
    return;
  }
  if (altKey_) {
    // The key's own character (a letter in either case) is Alt with it; anything else the
    // layout made.
    const auto own = static_cast<unsigned char>(*altKey_);
    if (utf8.size() == 1 && (static_cast<unsigned char>(utf8[0]) | 0x20) == (own | 0x20)) return Settle();
    altKey_.reset();
  }
  while (!utf8.empty()) {
    const auto [code, length] = FirstCodePoint(utf8);
    utf8.remove_prefix(length);
    if (!code) continue;
    // The pictures of the control codes would reach the program as those codes.
    const auto byte = UnicodeToCodePage437(*code);
    if (byte && *byte >= FirstPrintable && *byte != DeleteCharacter) keys_.Add({*byte, 0});
  }
}

void KeyTranslator::Settle() {
  if (!altKey_) return;
  keys_.Add(*AltKey(static_cast<std::uint8_t>(*altKey_)));
  altKey_.reset();
}

}  // namespace almanor
