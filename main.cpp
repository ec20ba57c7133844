// Almanor in the terminal it is started from.
#include <cstdio>
#include <exception>

#include "platform/terminal/StandInDevices.h"
#include "platform/terminal/TerminalPlatform.h"
#include "shell/StartUp.h"

int main() {
  almanor::OfflinePrinter printer;
  almanor::SilentSpeaker speaker;
  try {
    almanor::TerminalPlatform terminal(printer, speaker);
    almanor::ProgramContext ctx(terminal.Services());
    const int status = almanor::StartUp(ctx);
    terminal.Finish();
    return status;
  } catch (const std::exception& e) {
    std::fprintf(stderr, "almanor: %s\n", e.what());
    return 1;
  }
}
