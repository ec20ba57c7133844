#include "app/MainMenu.h"

#include <string>
#include <vector>

#include "report/StateReport.h"
#include "screens/InformationScreens.h"
#include "kit/CloseAll.h"
#include "kit/KeyInput.h"
#include "kit/ScreenCache.h"
#include "kit/ScreenKit.h"
#include "kit/Timing.h"
#include "kit/TuneTable.h"

namespace almanor {

namespace {

const std::vector<std::string> MenuItems = {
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

enum Entry : std::int16_t {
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
  console.SelectColours(14, 0);
  CentredLine(ctx, 6, MenuTitle);
  console.SelectColours(7, 0);
  PlayChime(ctx, OpeningTune);
  if (!ctx.chimeSwitch) {
    console.PlaceCursor(23, 69);
    console.SelectColours(0, 7);
    console.Print(ChimeOffIndicator, false);
    console.SelectColours(7, 0);
  }
}

void LeaveMenu(ProgramContext& ctx) {
  CurtainClose(ctx, ctx.screenCache.blankImage, 0);
  TickWait(ctx, 3);
}

}  // namespace

int MainMenu(ProgramContext& ctx) {
  for (;;) {
    ShowMenuScreen(ctx);
    std::int16_t choice = 0;
    MenuSelector(ctx, MenuItems, choice, MenuColumn, MenuRow);
    if (choice >= StateInformation && choice <= Report) LeaveMenu(ctx);
    switch (choice) {
      case StateInformation: StateInformationScreen(ctx); break;
      case NamesList: NamesListScreen(ctx); break;
      case StatehoodList: StatehoodListScreen(ctx); break;
      case Report: StateReport(ctx); break;
      case ChimeOnOff: ToggleChime(ctx); break;
      case QuitEnd: return ClosingScreen(ctx);
    }
  }
}

}  // namespace almanor
