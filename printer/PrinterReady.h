#pragma once
// Whether the first parallel printer can print, asking the user to switch it on.

#include <cstdint>
#include <string_view>

#include "records/ProgramContext.h"

namespace almanor {

// The first parallel printer, as PrinterReady leaves it in PrinterDevice when it is ready.
constexpr std::string_view PrinterDeviceName = "LPT1:";

// True when the printer answers both readiness questions with a good status.
bool PrinterStatus(ProgramContext& ctx, std::int16_t printerNumber);
// True when the printer is ready; false after three failed checks, each followed by
// "Turn Printer ON! (Press <Return>)" and a key. PrinterDevice tells the same.
bool PrinterReady(ProgramContext& ctx);

}  // namespace almanor
