/*
 * Prints the states in number order from startRow down, loading each into the shared
 * ctx.stateFacts just before printing it, so that record ends on the last state.
 */
#include "screens/StateNameGrid.h"

#include "facts/StateLoader.h"
#include "kit/ColourRoles.h"

namespace almanor {

namespace {
constexpr int FirstColumn = 5;
constexpr int LastColumn = 55;
constexpr int ColumnStep = 24;
}  // namespace

void StateNameGrid(ProgramContext& ctx, int startRow) {
  TextConsole& console = ctx.platform.console;
  int row = startRow;
  int column = FirstColumn;
  for (std::int16_t state = 1; state <= StateCount; ++state) {
    StateLoader(ctx, state);
    console.PlaceCursor(row, column);
    SelectForeground(console, colour::Emphasis);
    console.Print(ctx.stateFacts.abbreviation, false);
    SelectForeground(console, colour::Normal);
    console.Print(" - ", false);
    SelectForeground(console, colour::Fact);
    console.Print(ctx.stateFacts.name + "     ", false);
    console.PrintZone();
    SelectForeground(console, colour::Normal);
    column += ColumnStep;
    // Entries start at columns 5, 29 and 53; the next step gives 77, past 55, so the fourth entry
    // begins the next row.
    if (column > LastColumn) {
      column = FirstColumn;
      ++row;
    }
  }
}

}  // namespace almanor
