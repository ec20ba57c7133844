#include "facts/StateLoader.h"
#include "screens/InformationScreens.h"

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
    console.SelectColours(15, std::nullopt);
    console.Print(ctx.stateFacts.abbreviation, false);
    console.SelectColours(7, std::nullopt);
    console.Print(" - ", false);
    console.SelectColours(14, std::nullopt);
    console.Print(ctx.stateFacts.name + "     ", false);
    console.PrintZone();
    console.SelectColours(7, std::nullopt);
    column += ColumnStep;
    if (column > LastColumn) {
      column = FirstColumn;
      ++row;
    }
  }
}

}  // namespace almanor
