#include <string>

#include "kit/CloseAll.h"
#include "app/MainMenu.h"
#include "kit/ScreenCache.h"
#include "kit/ScreenKit.h"
#include "kit/Timing.h"
#include "kit/TuneTable.h"

namespace almanor {

namespace {
constexpr std::string_view Thanks = "Thanks for supporting the ";
constexpr std::string_view Feedback = "Your feedback and comments are always welcome!";
constexpr int NormalEnd = 0;
}  // namespace

int ClosingScreen(ProgramContext& ctx) {
  TextConsole& console = ctx.platform.console;
  CurtainClose(ctx, ctx.screenCache.blankImage, 0);
  TickWait(ctx, 3);
  ScreenFrame(ctx);
  console.SelectColours(15, 0);
  CentredLine(ctx, 7, std::string(Thanks) + ctx.texts.programTitle);
  CentredLine(ctx, 15, Feedback);
  console.SelectColours(14, 0);
  CentredLine(ctx, 10, ctx.texts.makerName);
  CentredLine(ctx, 11, ctx.texts.contactLine1);
  CentredLine(ctx, 12, ctx.texts.contactLine2);
  console.SelectColours(7, 0);
  PlayChime(ctx, FarewellTune);
  console.PlaceCursor(23, 1);
  console.SetCursorVisible(true);
  CloseAllFiles(ctx);
  return NormalEnd;
}

}  // namespace almanor
