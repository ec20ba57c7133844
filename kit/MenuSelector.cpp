/*
 * Draws a numbered list and moves a highlighted bar through it until Return picks the entry under
 * the bar. Each turn highlights the current entry, waits for a key while the lock indicators and
 * the clock are redrawn, then draws the entry plain again before moving. Entry numbers count from
 * 1, while the items are indexed from 0.
 */
#include "kit/MenuSelector.h"

#include <cctype>

#include "kit/ColourRoles.h"
#include "kit/LockIndicators.h"
#include "kit/MenuClock.h"

namespace almanor {

namespace {

constexpr std::string_view HelpLine = "Use Number or Cursor Keys to Select Choice, Press <Return>";
constexpr int HelpColumn = 11;
constexpr int ClockRow = 23;
constexpr int ClockColumn = 35;
constexpr std::size_t LongestEntryText = 70;

void DrawEntry(TextConsole& console, std::span<const std::string> items, int entry, int column,
               int row) {
  // Two-digit numbers start one column further left, so the brackets of entries 9 and 10 line up.
  console.PlaceCursor(row + entry - 1, entry >= 10 ? column - 1 : column);
  console.Print(" " + std::to_string(entry) + ") " + items[entry - 1].substr(0, LongestEntryText) + " ",
                true);
}

int LastNonEmptyEntry(std::span<const std::string> items) {
  // Only empty entries at the end are dropped; one in the middle keeps its number and is still
  // drawn and selectable.
  int last = static_cast<int>(items.size());
  while (last > 0 && items[last - 1].empty()) --last;
  return last;
}

// A key's numeric value: a digit's, 0 for every other key.
int DigitValue(KeyPress key) { return std::isdigit(key.character) ? key.character - '0' : 0; }

bool IsExtended(KeyPress key, std::uint8_t scanCode) {
  return key.character == 0 && key.scanCode == scanCode;
}

KeyPress WaitForKeyShowingStatus(ProgramContext& ctx) {
  TextConsole& console = ctx.platform.console;
  for (;;) {
    // This comes before the clock because it leaves the normal colours selected, in which the
    // clock is then printed.
    LockIndicators(console, ctx.platform.keyboard);
    console.SetCursorVisible(false);
    console.PlaceCursor(ClockRow, ClockColumn);
    console.Print(MenuClock(ctx.platform.clock.Now()), true);
    if (const auto key = ctx.platform.keyboard.PollKey()) return *key;
  }
}

}  // namespace

int MenuSelector(ProgramContext& ctx, std::span<const std::string> items, int column, int row) {
  TextConsole& console = ctx.platform.console;
  SelectColours(console, colour::Normal);
  const int last = LastNonEmptyEntry(items);
  for (int entry = 1; entry <= last; ++entry) DrawEntry(console, items, entry, column, row);
  console.Print("", true);
  SelectForeground(console, colour::Fact);
  console.PlaceCursor(row + last + 1, HelpColumn);
  console.Print(HelpLine, true);

  int current = 1;
  for (;;) {
    SelectColours(console, colour::Reverse);
    DrawEntry(console, items, current, column, row);
    SelectColours(console, colour::Normal);
    const KeyPress key = WaitForKeyShowingStatus(ctx);
    // Return leaves before the plain redraw, so the chosen entry stays highlighted on the screen.
    if (key.character == '\r') return current;
    DrawEntry(console, items, current, column, row);
    // A digit only moves the bar; Return must still follow. One digit reaches entries 1 to 9, so
    // later ones need the cursor keys. A 0, or a number past the last entry, changes nothing.
    if (const int number = DigitValue(key); number >= 1 && number <= last) current = number;
    // Up from the first entry wraps to the last, and Down from the last wraps to the first.
    if (IsExtended(key, scan::Up)) current = current == 1 ? last : current - 1;
    if (IsExtended(key, scan::Down)) current = current == last ? 1 : current + 1;
    if (IsExtended(key, scan::Home)) current = 1;
    if (IsExtended(key, scan::End)) current = last;
  }
}

}  // namespace almanor
