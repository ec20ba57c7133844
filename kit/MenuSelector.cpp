#include <cctype>
#include <string>

#include "kit/KeyInput.h"

namespace almanor {

namespace {

constexpr std::string_view HelpLine = "Use Number or Cursor Keys to Select Choice, Press <Return>";
constexpr int HelpColumn = 11;
constexpr int ClockRow = 23;
constexpr int ClockColumn = 35;
constexpr std::size_t LongestEntryText = 70;

void DrawEntry(TextConsole& console, const std::vector<std::string>& items, int entry, int column,
               int row) {
  console.PlaceCursor(row + entry - 1, entry >= 10 ? column - 1 : column);
  console.Print(" " + std::to_string(entry) + ") " + items[entry - 1].substr(0, LongestEntryText) + " ",
                true);
}

int LastNonEmptyEntry(const std::vector<std::string>& items) {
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
    LockIndicators(ctx);
    console.SetCursorVisible(false);
    console.PlaceCursor(ClockRow, ClockColumn);
    console.Print(MenuClock(ctx.platform.clock.Now()), true);
    if (const auto key = ctx.platform.keyboard.PollKey()) return *key;
  }
}

}  // namespace

void MenuSelector(ProgramContext& ctx, const std::vector<std::string>& items, std::int16_t& choice,
                  int column, int row) {
  TextConsole& console = ctx.platform.console;
  console.SelectColours(7, 0);
  const int last = LastNonEmptyEntry(items);
  for (int entry = 1; entry <= last; ++entry) DrawEntry(console, items, entry, column, row);
  console.Print("", true);
  console.SelectColours(14, std::nullopt);
  console.PlaceCursor(row + last + 1, HelpColumn);
  console.Print(HelpLine, true);

  int current = 1;
  for (;;) {
    console.SelectColours(0, 7);
    DrawEntry(console, items, current, column, row);
    console.SelectColours(7, 0);
    const KeyPress key = WaitForKeyShowingStatus(ctx);
    if (key.character == '\r') {
      choice = static_cast<std::int16_t>(current);
      return;
    }
    DrawEntry(console, items, current, column, row);
    if (const int number = DigitValue(key); number >= 1 && number <= last) current = number;
    if (IsExtended(key, scan::Up)) current = current == 1 ? last : current - 1;
    if (IsExtended(key, scan::Down)) current = current == last ? 1 : current + 1;
    if (IsExtended(key, scan::Home)) current = 1;
    if (IsExtended(key, scan::End)) current = last;
  }
}

std::string MenuClock(TimeOfDay time) {
  int hour = time.hour;
  const char* suffix = "am";
  if (hour > 11) {
    suffix = "pm";
    if (hour > 12) hour -= 12;
  }
  if (hour == 0) hour = 12;
  const std::string minutes = (time.minute < 10 ? "0" : "") + std::to_string(time.minute);
  return " " + std::to_string(hour) + ":" + minutes + " " + suffix + " ";
}

}  // namespace almanor
