/*
 * Wipes the screen with the curtain, draws the farewell texts inside the frame, plays the farewell
 * tune and closes the files. The title, maker and contact lines come from ctx.texts, so those must
 * be filled before this runs.
 */
#include "app/ClosingScreen.h"

#include <string>

#include "kit/Chime.h"
#include "kit/CloseAllFiles.h"
#include "kit/ColourRoles.h"
#include "kit/Curtains.h"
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
  TickWait(ctx.platform.clock, 3);
  ScreenFrame(ctx);
  SelectColours(console, colour::Emphasis);
  // The copy into a std::string gives the joined line storage that lasts until the call returns.
  CentredLine(ctx.platform.console, 7, std::string(Thanks) + ctx.texts.programTitle);
  CentredLine(ctx.platform.console, 15, Feedback);
  SelectColours(console, colour::Fact);
  CentredLine(ctx.platform.console, 10, ctx.texts.makerName);
  CentredLine(ctx.platform.console, 11, ctx.texts.contactLine1);
  CentredLine(ctx.platform.console, 12, ctx.texts.contactLine2);
  SelectColours(console, colour::Normal);
  PlayChime(ctx, FarewellTune);
  // Leaves the cursor below the lowest text, which is on row 15.
  console.PlaceCursor(23, 1);
  console.SetCursorVisible(true);
  CloseAllFiles(ctx);
  return NormalEnd;
}

}  // namespace almanor
