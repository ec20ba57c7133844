// Almanor in the terminal it is started from, printing and sounding through the host.
#include <cstdio>
#include <exception>

#include "platform/host/HostPrinter.h"
#include "platform/host/HostSpeaker.h"
#include "platform/terminal/TerminalPlatform.h"
#include "app/StartUp.h"

int main() {
  try {
    // Before the terminal: a printer setting that is wrong is reported on the plain screen,
    // and a job still open at the end is printed after the terminal is given back.
    const auto printer = almanor::OpenHostPrinter();
    const auto speaker = almanor::OpenHostSpeaker();
    almanor::TerminalPlatform terminal(*printer, *speaker);
    almanor::ProgramContext ctx(terminal.Services());
    const int status = almanor::StartUp(ctx);
    terminal.Finish();
    return status;
  } catch (const std::exception& e) {
    std::fprintf(stderr, "almanor: %s\n", e.what());
    return 1;
  }
}
