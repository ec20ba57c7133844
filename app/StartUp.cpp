/*
 * Probes the adapter, refuses to go on when a Hercules card lacks its driver, and otherwise fills
 * the display profile and shared texts before handing control to the main menu. The menu's result
 * is the program's exit status.
 */
#include "app/StartUp.h"

#include "app/DisplayDetection.h"
#include "app/MainMenu.h"
#include "kit/Chime.h"
#include "kit/CloseAllFiles.h"
#include "kit/TuneTable.h"

namespace almanor {

namespace {

constexpr std::string_view ProgramTitle = "Almanor -- v 1.03";
constexpr std::string_view MakerName = "The Almanor Project";
constexpr std::string_view NoticeLine = "Public-domain facts on the fifty states";
constexpr std::string_view ContactLine1 = "Write to us through the project's issue tracker";
constexpr std::string_view ContactLine2 = "Made in the fifty states";

constexpr std::string_view DriverRequired = "You must run MONODRV.COM before running this program.";
constexpr std::string_view PressAnyKeyToEnd = "Press any key to end.";

// Classes whose adapters the program can drive without the Hercules driver: 3-7 and 11.
constexpr std::uint16_t DrivableClassBits = 0x023E;
constexpr std::uint16_t HerculesBit = 1;
constexpr int ColourGraphicsAdapter = 3;

bool NeedsHerculesDriver(std::uint16_t flags) {
  // Flags of 0x01 need the driver; 0x11 do not, because the bit for class 6 shows a second,
  // drivable adapter.
  return (flags & HerculesBit) && !(flags & DrivableClassBits);
}

void RefuseWithoutDriver(ProgramContext& ctx) {
  TextConsole& console = ctx.platform.console;
  console.ClearScreen();
  console.Print(DriverRequired, true);
  console.Print(PressAnyKeyToEnd, false);
  while (!ctx.platform.keyboard.PollKey()) {
  }
}

void SelectStandardTextMode(ProgramContext& ctx) {
  CloseAllFiles(ctx);
  ctx.platform.console.SelectTextMode();
}

void SetSharedTexts(SharedTexts& texts) {
  texts.programTitle = ProgramTitle;
  texts.makerName = MakerName;
  texts.noticeLine = NoticeLine;
  texts.contactLine1 = ContactLine1;
  texts.contactLine2 = ContactLine2;
}

}  // namespace

int StartUp(ProgramContext& ctx) {
  DisplayProfile& profile = ctx.displayProfile;
  profile.adapterFlags = DetectAdapterFlags(ctx);
  // The driver is asked for only when it is needed, and a refusal comes before the mouse, the
  // cache or the text mode is touched.
  if (NeedsHerculesDriver(profile.adapterFlags) && !HerculesDriverPresent(ctx.platform.probes)) {
    RefuseWithoutDriver(ctx);
    return 0;
  }
  profile.mousePresent = ResetMouse(ctx.platform.mouse);
  ctx.screenCache = {};
  SelectStandardTextMode(ctx);
  // The class is kept apart from the adapter flags, so this first call probes again.
  profile.displayClass = DetectDisplayClass(ctx);
  profile.pictureCapable = profile.displayClass == 6 || profile.displayClass == 7;
  ctx.platform.console.SetRetraceWait(profile.displayClass == ColourGraphicsAdapter);
  // The texts must be set before MainMenu, since the closing screen reached from there prints
  // them.
  SetSharedTexts(ctx.texts);
  // The tune is requested before the toggle, and the menu requests it again after it; swapping
  // these lines changes which request meets the toggled switch.
  PlayChime(ctx, OpeningTune);
  ToggleChime(ctx);
  return MainMenu(ctx);
}

}  // namespace almanor
