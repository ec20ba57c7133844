#include "platform/window/KeyTranslator.h"

#include <array>

#include "platform/model/CodePage437.h"

namespace almanor {

namespace {

struct OwnKeyCode {
  SDL_Scancode scancode;
  std::uint8_t character, scanCode;
};

constexpr std::uint8_t NoCharacter = 0;

constexpr std::array<OwnKeyCode, 14> ControlAndCursorKeys{{
    {SDL_SCANCODE_RETURN, '\r', 0x1C},       {SDL_SCANCODE_ESCAPE, 0x1B, 0x01},
    {SDL_SCANCODE_BACKSPACE, 0x08, 0x0E},    {SDL_SCANCODE_TAB, 0x09, 0x0F},
    {SDL_SCANCODE_UP, NoCharacter, 0x48},    {SDL_SCANCODE_DOWN, NoCharacter, 0x50},
    {SDL_SCANCODE_LEFT, NoCharacter, 0x4B},  {SDL_SCANCODE_RIGHT, NoCharacter, 0x4D},
    {SDL_SCANCODE_HOME, NoCharacter, 0x47},  {SDL_SCANCODE_END, NoCharacter, 0x4F},
    {SDL_SCANCODE_PAGEUP, NoCharacter, 0x49}, {SDL_SCANCODE_PAGEDOWN, NoCharacter, 0x51},
    {SDL_SCANCODE_INSERT, NoCharacter, 0x52}, {SDL_SCANCODE_DELETE, NoCharacter, 0x53},
}};

// The keypad's digit keys: the digit with Num Lock, else the cursor key of the same scan
// code (5 has none).
struct PadDigit {
  SDL_Scancode scancode;
  std::uint8_t character, scanCode;
  bool moves;
};
constexpr std::array<PadDigit, 11> PadDigits{{
    {SDL_SCANCODE_KP_7, '7', 0x47, true}, {SDL_SCANCODE_KP_8, '8', 0x48, true},
    {SDL_SCANCODE_KP_9, '9', 0x49, true}, {SDL_SCANCODE_KP_4, '4', 0x4B, true},
    {SDL_SCANCODE_KP_5, '5', 0x4C, false}, {SDL_SCANCODE_KP_6, '6', 0x4D, true},
    {SDL_SCANCODE_KP_1, '1', 0x4F, true}, {SDL_SCANCODE_KP_2, '2', 0x50, true},
    {SDL_SCANCODE_KP_3, '3', 0x51, true}, {SDL_SCANCODE_KP_0, '0', 0x52, true},
    {SDL_SCANCODE_KP_PERIOD, '.', 0x53, true},
}};

constexpr std::array<OwnKeyCode, 5> PadOperators{{
    {SDL_SCANCODE_KP_DIVIDE, '/', 0x35}, {SDL_SCANCODE_KP_MULTIPLY, '*', 0x37},
    {SDL_SCANCODE_KP_MINUS, '-', 0x4A}, {SDL_SCANCODE_KP_PLUS, '+', 0x4E},
    {SDL_SCANCODE_KP_ENTER, '\r', 0x1C},
}};

constexpr std::uint8_t ShiftTabScanCode = 0x0F;
constexpr std::uint8_t FirstPrintable = 0x20, DeleteCharacter = 0x7F;
constexpr std::uint8_t F1ScanCode = 0x3B, F11ScanCode = 0x85, F12ScanCode = 0x86;

// The letters in the order of their scan codes, row by row of the PC keyboard.
constexpr std::string_view TopRow = "qwertyuiop", HomeRow = "asdfghjkl", BottomRow = "zxcvbnm";
constexpr std::uint8_t TopRowFirst = 0x10, HomeRowFirst = 0x1E, BottomRowFirst = 0x2C;

std::optional<std::uint8_t> LetterScanCode(char letter) {
  for (const auto& [row, first] : {std::pair{TopRow, TopRowFirst}, {HomeRow, HomeRowFirst}, {BottomRow, BottomRowFirst}})
    if (const std::size_t at = row.find(letter); at != std::string_view::npos)
      return static_cast<std::uint8_t>(first + at);
  return std::nullopt;
}

std::optional<char> LetterOf(SDL_Keycode key) {
  if (key >= SDLK_a && key <= SDLK_z) return static_cast<char>(key);
  return std::nullopt;
}

bool IsPadKey(SDL_Scancode scancode) { return scancode >= SDL_SCANCODE_KP_DIVIDE && scancode <= SDL_SCANCODE_KP_PERIOD; }

std::optional<KeyPress> FunctionKey(SDL_Scancode scancode) {
  if (scancode >= SDL_SCANCODE_F1 && scancode <= SDL_SCANCODE_F10)
    return KeyPress{NoCharacter, static_cast<std::uint8_t>(F1ScanCode + (scancode - SDL_SCANCODE_F1))};
  if (scancode == SDL_SCANCODE_F11) return KeyPress{NoCharacter, F11ScanCode};
  if (scancode == SDL_SCANCODE_F12) return KeyPress{NoCharacter, F12ScanCode};
  return std::nullopt;
}

std::optional<KeyPress> PadKey(const SDL_Keysym& key) {
  const bool digits = ((key.mod & KMOD_NUM) != 0) != ((key.mod & KMOD_SHIFT) != 0);
  for (const PadDigit& pad : PadDigits)
    if (pad.scancode == key.scancode) {
      if (digits) return KeyPress{pad.character, pad.scanCode};
      if (pad.moves) return KeyPress{NoCharacter, pad.scanCode};
      return std::nullopt;
    }
  for (const OwnKeyCode& pad : PadOperators)
    if (pad.scancode == key.scancode) return KeyPress{pad.character, pad.scanCode};
  return std::nullopt;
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

std::optional<KeyPress> KeyTranslator::NextKey() {
  if (keys_.empty()) return std::nullopt;
  const KeyPress key = keys_.front();
  keys_.pop_front();
  return key;
}

std::optional<KeyPress> KeyTranslator::OwnKey(const SDL_Keysym& key) const {
  if (IsPadKey(key.scancode)) return PadKey(key);
  if (const auto function = FunctionKey(key.scancode)) return function;
  if (key.scancode == SDL_SCANCODE_TAB && (key.mod & KMOD_SHIFT)) return KeyPress{NoCharacter, ShiftTabScanCode};
  for (const OwnKeyCode& own : ControlAndCursorKeys)
    if (own.scancode == key.scancode) return KeyPress{own.character, own.scanCode};
  if (const auto letter = LetterOf(key.sym); letter && (key.mod & KMOD_CTRL))
    return KeyPress{static_cast<std::uint8_t>(*letter - 'a' + 1), *LetterScanCode(*letter)};
  return std::nullopt;
}

std::optional<WindowCommand> KeyTranslator::KeyDown(const SDL_Keysym& key) {
  Settle();
  textTaken_ = false;
  const bool alt = key.mod & KMOD_ALT;
  const bool enter = key.scancode == SDL_SCANCODE_RETURN || key.scancode == SDL_SCANCODE_KP_ENTER;
  if (alt && enter) return WindowCommand::ToggleFullScreen;
  if ((key.mod & KMOD_CTRL) && key.scancode == SDL_SCANCODE_F5) return WindowCommand::SaveScreenshot;
  if (const auto letter = LetterOf(key.sym); letter && alt && !(key.mod & KMOD_CTRL)) {
    altLetter_ = letter;
    return std::nullopt;
  }
  if (const auto own = OwnKey(key)) {
    keys_.push_back(*own);
    textTaken_ = true;
  }
  // Ctrl and Alt with other keys give nothing on the PC, whatever text they make here.
  if (key.mod & (KMOD_CTRL | KMOD_ALT)) textTaken_ = true;
  return std::nullopt;
}

void KeyTranslator::Text(std::string_view utf8) {
  if (textTaken_) {
    textTaken_ = false;
    return;
  }
  if (altLetter_) {
    const char letter = *altLetter_;
    // The key's own letter (in either case) is Alt with it; anything else the layout made.
    if (utf8.size() == 1 && (utf8[0] | 0x20) == letter) return Settle();
    altLetter_.reset();
  }
  while (!utf8.empty()) {
    const auto [code, length] = FirstCodePoint(utf8);
    utf8.remove_prefix(length);
    if (!code) continue;
    // The pictures of the control codes would reach the program as those codes.
    const auto byte = UnicodeToCodePage437(*code);
    if (byte && *byte >= FirstPrintable && *byte != DeleteCharacter) keys_.push_back({*byte, 0});
  }
}

void KeyTranslator::Settle() {
  if (!altLetter_) return;
  keys_.push_back({NoCharacter, *LetterScanCode(*altLetter_)});
  altLetter_.reset();
}

}  // namespace almanor
