// Almanor in the terminal it is started from, printing and sounding through the host.
#include <cstdio>
#include <exception>

#include "app/StartUp.h"
#include "platform/host/HostPrinter.h"
#include "platform/host/HostSpeaker.h"
#include "platform/host/JobKeeper.h"
#include "platform/model/StatusNotice.h"
#include "platform/terminal/TerminalPlatform.h"

namespace {

int Run(almanor::JobKeeper& keeper, almanor::StatusNotice& notice) {
  try {
    // Before the terminal: a printer setting that is wrong is reported on the plain screen,
    // and a job still open at the end is printed after the terminal is given back.
    const auto printer = almanor::OpenHostPrinter(keeper);
    const auto speaker = almanor::OpenHostSpeaker();
    almanor::TerminalPlatform terminal(*printer, *speaker, notice);
    almanor::ProgramContext ctx(terminal.Services());
    const int status = almanor::StartUp(ctx);
    terminal.Finish();
    return status;
  } catch (const std::exception& e) {
    std::fprintf(stderr, "almanor: %s\n", e.what());
    return 1;
  }
}

}  // namespace

int main() {
  almanor::StatusNotice notice;
  almanor::JobKeeper keeper(almanor::HostKeepFolders(), notice);
  const int status = Run(keeper, notice);
  // Said on the screen when it happened; said again where it stays after the program.
  for (const auto& lost : keeper.LostJobs()) std::fprintf(stderr, "almanor: %s\n", lost.c_str());
  return status;
}
