/*
 * Turns keys into the character code 0 and scan code that mark an extended key. Cursor, editing
 * and function keys are looked up in a table by key and modifier, while Alt with a letter or digit
 * is worked out from the key's place in its row.
 */
#include "platform/model/PcKeys.h"

#include <array>
#include <cctype>
#include <string_view>

namespace almanor {

namespace {

struct Forms {
  // One scan code for each modifier: Home gives 47h plain or with Shift, 77h with Ctrl and 97h
  // with Alt.
  std::uint8_t plain, shift, ctrl, alt;
};

// Scan codes in the order of PcKey.
constexpr std::array<Forms, 22> KeyForms{{
    {0x3B, 0x54, 0x5E, 0x68}, {0x3C, 0x55, 0x5F, 0x69}, {0x3D, 0x56, 0x60, 0x6A},
    {0x3E, 0x57, 0x61, 0x6B}, {0x3F, 0x58, 0x62, 0x6C}, {0x40, 0x59, 0x63, 0x6D},
    {0x41, 0x5A, 0x64, 0x6E}, {0x42, 0x5B, 0x65, 0x6F}, {0x43, 0x5C, 0x66, 0x70},
    {0x44, 0x5D, 0x67, 0x71}, {0x85, 0x87, 0x89, 0x8B}, {0x86, 0x88, 0x8A, 0x8C},
    {0x47, 0x47, 0x77, 0x97}, {0x48, 0x48, 0x8D, 0x98}, {0x49, 0x49, 0x84, 0x99},
    {0x4B, 0x4B, 0x73, 0x9B}, {0x4D, 0x4D, 0x74, 0x9D}, {0x4F, 0x4F, 0x75, 0x9F},
    {0x50, 0x50, 0x91, 0xA0}, {0x51, 0x51, 0x76, 0xA1}, {0x52, 0x52, 0x92, 0xA2},
    {0x53, 0x53, 0x93, 0xA3},
}};

// The letters in the order of their scan codes, by keyboard row.
constexpr std::string_view TopRow = "qwertyuiop";    // 10h..19h
constexpr std::string_view HomeRow = "asdfghjkl";    // 1Eh..26h
constexpr std::string_view BottomRow = "zxcvbnm";    // 2Ch..32h
constexpr std::uint8_t AltOne = 0x78;                // Alt+1..Alt+9, Alt+0: 78h..81h

std::optional<std::uint8_t> RowScanCode(std::string_view row, std::uint8_t first, char letter) {
  // Scan codes run on without a gap along a row: t is at place 4 of the top row, so it gives 10h +
  // 4 = 14h.
  const std::size_t at = row.find(letter);
  if (at == std::string_view::npos) return std::nullopt;
  return static_cast<std::uint8_t>(first + at);
}

}  // namespace

KeyPress ExtendedKey(PcKey key, KeyModifier modifier) {
  // The key's enum value is the index, so a key added to PcKey needs its entry at the same place
  // in the table.
  const Forms& forms = KeyForms[static_cast<std::size_t>(key)];
  switch (modifier) {
    case KeyModifier::Shift: return {0, forms.shift};
    case KeyModifier::Ctrl: return {0, forms.ctrl};
    case KeyModifier::Alt: return {0, forms.alt};
    case KeyModifier::None: break;
  }
  return {0, forms.plain};
}

// The number is not checked and must be 1 to 12; it relies on F1 to F12 being consecutive in
// PcKey.
PcKey FunctionKey(int n) { return static_cast<PcKey>(static_cast<int>(PcKey::F1) + n - 1); }

std::optional<KeyPress> AltKey(std::uint8_t character) {
  // Alt+3 gives 78h + 2 = 7Ah. Zero stands after 9 on the keyboard, so it has its own case and
  // gives 81h.
  if (character >= '1' && character <= '9')
    return KeyPress{0, static_cast<std::uint8_t>(AltOne + character - '1')};
  if (character == '0') return KeyPress{0, static_cast<std::uint8_t>(AltOne + 9)};
  // What isalpha says above 7Fh depends on the locale, so those bytes are ruled out first.
  if (character >= 0x80 || !std::isalpha(character)) return std::nullopt;
  const char letter = static_cast<char>(std::tolower(character));
  for (const auto& [row, first] : {std::pair{TopRow, 0x10}, {HomeRow, 0x1E}, {BottomRow, 0x2C}})
    if (const auto code = RowScanCode(row, static_cast<std::uint8_t>(first), letter))
      return KeyPress{0, *code};
  return std::nullopt;
}

}  // namespace almanor
