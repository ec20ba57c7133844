#pragma once
// Copying the screen to the printer, and the printer's readiness.

#include <cstdint>
#include <string_view>

#include "records/ProgramContext.h"

namespace almanor {

// The first parallel printer, as PrinterReady leaves it in PrinterDevice when it is ready.
constexpr std::string_view PrinterDeviceName = "LPT1:";

bool PrinterStatus(ProgramContext& ctx, std::int16_t printerNumber);
bool PrinterReady(ProgramContext& ctx);
void ScreenPrint(ProgramContext& ctx);
void PlainFrame(ProgramContext& ctx, int left, int right, int top, int bottom);
void PrintedFooter(ProgramContext& ctx);

}  // namespace almanor
