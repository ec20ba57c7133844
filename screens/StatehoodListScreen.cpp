#include <string_view>

#include "facts/StateLoader.h"
#include "screens/InformationScreens.h"
#include "kit/ScreenSlots.h"
#include "screens/BottomPrompt.h"
#include "kit/FormatPicture.h"
#include "kit/ScreenKit.h"
#include "kit/Timing.h"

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
  console.SelectColours(15, std::nullopt);
  console.Print(FormatPicture("##", facts.admissionOrder), false);
  console.SelectColours(7, std::nullopt);
  console.Print(" - ", false);
  console.SelectColours(14, std::nullopt);
  console.Print(facts.name, false);
  console.SelectColours(15, std::nullopt);
  console.Print(" " + facts.admittedYear, true);
  console.SelectColours(7, std::nullopt);
}

void DrawList(ProgramContext& ctx) {
  TextConsole& console = ctx.platform.console;
  ScreenFrame(ctx);
  console.SelectColours(0, 7);
  CentredLine(ctx, HeadingRow, Heading);
  console.SelectColours(7, 0);
  int row = FirstRow;
  int column = FirstColumn;
  for (std::int16_t position = 1; position <= StateCount; ++position) {
    AdmissionSearch(ctx, position);
    // A place that no state held would be left out rather than searched for again.
    if (ctx.stateFacts.admissionOrder != position) continue;
    PrintEntry(ctx, row, column);
    column += ColumnStep;
    if (column > LastColumn) {
      column = FirstColumn;
      ++row;
    }
  }
}
}  // namespace

void StatehoodListScreen(ProgramContext& ctx) {
  ctx.platform.console.SelectColours(15, 0);
  CacheSlot& slot = ctx.screenCache.statehoodListSlot;
  if (slot.Saved()) {
    TickWait(ctx, 3);
    RevealImage(ctx, slot.image);
  } else {
    DrawList(ctx);
    SaveToSlot(ctx, slot);
  }
  BottomPrompt(ctx, PromptForm::List, true);
  CloseCurtain(ctx);
  TickWait(ctx, 3);
}

}  // namespace almanor
