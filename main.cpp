// Almanor in the terminal it is started from or in a desktop window (ALMANOR_DISPLAY),
// printing and sounding through the host.
#include <cstdio>
#include <exception>
#include <optional>

#include "app/StartUp.h"
#include "platform/host/HostPrinter.h"
#include "platform/host/HostSpeaker.h"
#include "platform/host/JobKeeper.h"
#include "platform/launch/CommandLine.h"
#include "platform/launch/DisplayChoice.h"
#include "platform/model/StatusNotice.h"
#include "platform/terminal/TerminalPlatform.h"
#include "platform/window/WindowPlatform.h"

namespace {

// Closing the window ends the run at once, as Ctrl+C does in a terminal.
constexpr int WindowClosedStatus = 130;
constexpr int FailureStatus = 1;

int RunInTerminal(almanor::Printer& printer, almanor::Speaker& speaker, almanor::StatusNotice& notice) {
  almanor::TerminalPlatform terminal(printer, speaker, notice);
  almanor::ProgramContext ctx(terminal.Services());
  const int status = almanor::StartUp(ctx);
  terminal.Finish();
  return status;
}

int RunInWindow(almanor::Printer& printer, almanor::Speaker& speaker, almanor::StatusNotice& notice,
                almanor::DisplaySetting setting) {
  std::optional<almanor::WindowPlatform> window;
  try {
    window.emplace(printer, speaker, notice);
  } catch (const almanor::NoDisplay&) {
    std::fprintf(stderr, "almanor: %s\n", almanor::NoDisplayMessage(setting).c_str());
    return FailureStatus;
  }
  try {
    almanor::ProgramContext ctx(window->Services());
    const int status = almanor::StartUp(ctx);
    window->Finish();
    return status;
  } catch (const almanor::WindowClosed&) {
    return WindowClosedStatus;
  }
}

int Run(almanor::JobKeeper& keeper, almanor::StatusNotice& notice) {
  try {
    // Settings are checked before the terminal is taken over or a window opens, so that a
    // wrong one is reported on the plain screen; a print job still open at the end is
    // printed after the display is given back.
    const almanor::DisplaySetting setting = almanor::DisplaySettingOfEnvironment();
    const auto printer = almanor::OpenHostPrinter(keeper);
    const auto speaker = almanor::OpenHostSpeaker();
    if (almanor::ChooseDisplay(setting, almanor::StandardStreamsAreTerminal()) == almanor::Display::Terminal)
      return RunInTerminal(*printer, *speaker, notice);
    return RunInWindow(*printer, *speaker, notice, setting);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "almanor: %s\n", e.what());
    return FailureStatus;
  }
}

}  // namespace

int main(int argc, char** argv) {
  // Answered before anything else, so that no option ever reaches a terminal or a window.
  if (const auto reply = almanor::AnswerCommandLine({argv + 1, argv + argc})) return almanor::Deliver(*reply);
  almanor::StatusNotice notice;
  almanor::JobKeeper keeper(almanor::HostKeepFolders(), notice);
  const int status = Run(keeper, notice);
  // Said on the screen when it happened; said again where it stays after the program.
  for (const auto& lost : keeper.LostJobs()) std::fprintf(stderr, "almanor: %s\n", lost.c_str());
  return status;
}
