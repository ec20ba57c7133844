/*
 * Shows the state of Caps Lock and Num Lock in two fixed places on the status row, then puts the
 * cursor back.
 */
#include "kit/LockIndicators.h"

#include <string_view>

#include "kit/ColourRoles.h"

namespace almanor {

namespace {

constexpr int StatusRow = 25;
constexpr int CapsColumn = 69;
constexpr int NumColumn = 75;

void ShowIndicator(TextConsole& console, int column, bool on, std::string_view label) {
  console.PlaceCursor(StatusRow, column);
  SelectColours(console, on ? colour::Reverse : colour::Normal);
  // Five blanks are as wide as either label, so they erase one left from before.
  console.Print(on ? label : "     ", false);
}

}  // namespace

void LockIndicators(TextConsole& console, Keyboard& keyboard) {
  const std::uint8_t flags = keyboard.LockFlags();
  // Has to be read before the first ShowIndicator, which moves the cursor.
  const CursorPosition where = console.Cursor();
  ShowIndicator(console, CapsColumn, flags & CapsLockFlag, " CAP ");
  ShowIndicator(console, NumColumn, flags & NumLockFlag, " NUM ");
  console.PlaceCursor(where.row, where.column);
  SelectColours(console, colour::Normal);
}

}  // namespace almanor
