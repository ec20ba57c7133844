/*
 * Redraws the menu, waits for a choice and runs the chosen screen, again and again until Quit/End
 * hands back the closing screen's status. The screens return here, so each round starts by closing
 * files and resetting the report page counter.
 */
#include "app/MainMenu.h"

#include <array>
#include <string>

#include "app/ClosingScreen.h"
#include "kit/Chime.h"
#include "kit/CloseAllFiles.h"
#include "kit/ColourRoles.h"
#include "kit/Curtains.h"
#include "kit/MenuSelector.h"
#include "kit/ScreenKit.h"
#include "kit/Timing.h"
#include "kit/TuneTable.h"
#include "report/StateReport.h"
#include "screens/NamesListScreen.h"
#include "screens/StateInformationScreen.h"
#include "screens/StatehoodListScreen.h"

namespace almanor {

namespace {

const std::array<std::string, 6> MenuItems = {
    "State Information (Individual or All)",
    "State Names and Abbreviations",
    "States Sorted by Statehood Date",
    "Print Information for Fifty States (LPT1:)",
    "Chime ON/OFF",
    "Quit/End",
};

constexpr std::string_view MenuTitle = "\x10\x10 Main Menu \x11\x11";
constexpr std::string_view ChimeOffIndicator = " Chime OFF ";
constexpr int MenuColumn = 16;
constexpr int MenuRow = 8;

// The values count the lines of MenuItems from 1; a change of order there needs the same change
// here.
enum Entry : int {
  StateInformation = 1,
  NamesList,
  StatehoodList,
  Report,
  ChimeOnOff,
  QuitEnd,
};

void ShowMenuScreen(ProgramContext& ctx) {
  TextConsole& console = ctx.platform.console;
  CloseAllFiles(ctx);
  ctx.reportPageCounter = 0;
  ScreenFrame(ctx);
  SelectColours(console, colour::Fact);
  CentredLine(console, 6, MenuTitle);
  SelectColours(console, colour::Normal);
  PlayChime(ctx, OpeningTune);
  if (!ctx.chimeSwitch) {
    // The eleven characters of the indicator fill columns 69 to 79. Normal colours are restored
    // afterwards so that the reverse look does not run on into the menu.
    console.PlaceCursor(23, 69);
    SelectColours(console, colour::Reverse);
    console.Print(ChimeOffIndicator, false);
    SelectColours(console, colour::Normal);
  }
}

void LeaveMenu(ProgramContext& ctx) {
  CurtainClose(ctx, ctx.screenCache.blankImage, 0);
  TickWait(ctx.platform.clock, 3);
}

}  // namespace

int MainMenu(ProgramContext& ctx) {
  for (;;) {
    ShowMenuScreen(ctx);
    const int choice = MenuSelector(ctx, MenuItems, MenuColumn, MenuRow);
    // The chime entry stays on the menu and needs no curtain. Quit/End is left out because
    // ClosingScreen closes the same curtain and waits the same three ticks itself.
    if (choice >= StateInformation && choice <= Report) LeaveMenu(ctx);
    switch (choice) {
      case StateInformation: StateInformationScreen(ctx); break;
      case NamesList: NamesListScreen(ctx); break;
      case StatehoodList: StatehoodListScreen(ctx); break;
      case Report: StateReport(ctx); break;
      // The next round draws the whole screen again, which brings the indicator into line with the
      // switch.
      case ChimeOnOff: ToggleChime(ctx); break;
      case QuitEnd: return ClosingScreen(ctx);
    }
  }
}

}  // namespace almanor
