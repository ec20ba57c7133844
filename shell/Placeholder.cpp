// Stand-ins that let the tree link while the shell is written; removed with it.
#include "shell/BottomPrompt.h"
#include "shell/FormatPicture.h"
#include "shell/KeyInput.h"
#include "shell/MainMenu.h"
#include "shell/ScreenCache.h"
#include "shell/ScreenKit.h"
#include "shell/StartUp.h"
#include "shell/Timing.h"

namespace almanor {
void ScreenFrame(ProgramContext&) {}
int CentredColumn(std::string_view) { return 40; }
int CentredLine(ProgramContext&, int, std::string_view) { return 40; }
void ClearRow(ProgramContext&, int) {}
void ClearPromptRow(ProgramContext&) {}
void ClearBody(ProgramContext&) {}
void DrawBox(ProgramContext&, int, int, int, int, int, int) {}
void DirectWrite(ProgramContext&, std::string_view, std::uint8_t) {}
void TickWait(ProgramContext&, std::int16_t) {}
std::int64_t CalibrateDelay(ProgramContext&) { return 0; }
void Delay(ProgramContext&, long) {}
void TunePlayer(ProgramContext&, std::int16_t) {}
void PlayChime(ProgramContext&, std::int16_t) {}
void ToggleChime(ProgramContext&) {}
void MenuSelector(ProgramContext&, const std::vector<std::string>&, std::int16_t&, int, int) {}
std::string MenuClock(TimeOfDay) { return {}; }
void LockIndicators(ProgramContext&) {}
void KeyPrompt(ProgramContext&) {}
void PutBlock(ProgramContext&, int, int, int, int, int, const ScreenImage&, int) {}
void GetBlock(ProgramContext&, int, int, int, int, ScreenImage&, int) {}
void CurtainClose(ProgramContext&, const ScreenImage&, int) {}
void CurtainOpen(ProgramContext&, const ScreenImage&, int, const ScreenImage&, int) {}
std::string FormatPicture(std::string_view, std::int32_t) { return {}; }
std::string FormatPicture(std::string_view, double) { return {}; }
void BottomPrompt(ProgramContext&, PromptForm, bool) {}
int StartUp(ProgramContext&) { return 0; }
int DetectDisplayClass(ProgramContext&) { return 7; }
std::uint16_t DetectAdapterFlags(ProgramContext&) { return 0x20; }
bool HerculesRetraceTest(ProgramContext&) { return false; }
bool HerculesDriverPresent(ProgramContext&) { return false; }
int ResetMouse(ProgramContext&) { return 0; }
int MainMenu(ProgramContext&) { return 0; }
int ClosingScreen(ProgramContext&) { return 0; }
}  // namespace almanor
