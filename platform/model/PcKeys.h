#pragma once
// The PC keyboard's extended keys with their Shift, Ctrl and Alt forms, as the BIOS gives
// them (character code 0 and the scan code), for backends that turn another machine's
// keys into PC keys.

#include <cstdint>
#include <optional>

#include "platform/ConsoleKeyboard.h"

namespace almanor {

enum class PcKey { F1, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12,
                   Home, Up, PageUp, Left, Right, End, Down, PageDown, Ins, Del };

// The strongest modifier held: Ctrl over Alt over Shift, as the BIOS ranks them.
enum class KeyModifier { None, Shift, Alt, Ctrl };

// The extended key a PC key gives with the modifier. Shift with a cursor or editing key
// gives the plain key, as on the PC's separate cursor keys.
KeyPress ExtendedKey(PcKey key, KeyModifier modifier = KeyModifier::None);
PcKey FunctionKey(int n);  // F1..F12
// Shift with Tab, the one modified ordinary key that gives an extended key.
constexpr std::uint8_t ShiftTabScanCode = 0x0F;

// Alt with a letter (either case) or a digit: the key's own scan code, as an extended key.
std::optional<KeyPress> AltKey(std::uint8_t character);

}  // namespace almanor
