/*
 * Shows the states in admission order, either by drawing the list or by revealing the picture of
 * it kept in the cache slot. Drawing searches for each order number in turn, and AdmissionSearch
 * leaves its result in ctx.stateFacts, which PrintEntry then reads. Both paths meet at the bottom
 * prompt, after which the curtain closes.
 */
#include "screens/StatehoodListScreen.h"

#include <string_view>

#include "facts/StateLoader.h"
#include "kit/ColourRoles.h"
#include "kit/FormatPicture.h"
#include "kit/ScreenKit.h"
#include "kit/ScreenSlots.h"
#include "kit/Timing.h"
#include "screens/BottomPrompt.h"

namespace almanor {

namespace {
constexpr std::string_view Heading = " States Sorted by Statehood Date ";
constexpr int HeadingRow = 5;
constexpr int FirstRow = 6;
constexpr int FirstColumn = 3;
constexpr int LastColumn = 55;
constexpr int ColumnStep = 26;

void PrintEntry(ProgramContext& ctx, int row, int column) {
  TextConsole& console = ctx.platform.console;
  const StateFacts& facts = ctx.stateFacts;
  console.PlaceCursor(row, column);
  SelectForeground(console, colour::Emphasis);
  console.Print(FormatPicture("##", facts.admissionOrder), false);
  SelectForeground(console, colour::Normal);
  console.Print(" - ", false);
  SelectForeground(console, colour::Fact);
  console.Print(facts.name, false);
  SelectForeground(console, colour::Emphasis);
  console.Print(" " + facts.admittedYear, true);
  SelectForeground(console, colour::Normal);
}

void DrawList(ProgramContext& ctx) {
  TextConsole& console = ctx.platform.console;
  ScreenFrame(ctx);
  SelectColours(console, colour::Reverse);
  CentredLine(console, HeadingRow, Heading);
  SelectColours(console, colour::Normal);
  int row = FirstRow;
  int column = FirstColumn;
  for (std::int16_t position = 1; position <= StateCount; ++position) {
    AdmissionSearch(ctx, position);
    // A place that no state held would be left out rather than searched for again.
    if (ctx.stateFacts.admissionOrder != position) continue;
    PrintEntry(ctx, row, column);
    column += ColumnStep;
    // Column 55 is not past the limit, so entries start at 3, 29 and 55, and 81 wraps to the next
    // row. Fifty entries fill rows 6 to 22, the last with two.
    if (column > LastColumn) {
      column = FirstColumn;
      ++row;
    }
  }
}
}  // namespace

void StatehoodListScreen(ProgramContext& ctx) {
  SelectColours(ctx.platform.console, colour::Emphasis);
  CacheSlot& slot = ctx.screenCache.statehoodListSlot;
  if (slot.saved) {
    TickWait(ctx.platform.clock, 3);
    RevealImage(ctx, slot.image);
  } else {
    DrawList(ctx);
    // The list is saved before the prompt is drawn, so the kept picture holds no prompt.
    SaveToSlot(ctx, slot);
  }
  BottomPrompt(ctx, PromptForm::List, true);
  CloseCurtain(ctx);
  TickWait(ctx.platform.clock, 3);
}

}  // namespace almanor
