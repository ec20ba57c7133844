#pragma once
// The printer channel: characters go to the printer one at a time while the channel counts
// the characters on the current printed line.

#include <cstdint>
#include <string_view>

#include "records/ProgramContext.h"

namespace almanor {

constexpr int PrinterLineWidth = 80;
constexpr std::uint8_t FormFeed = 12;

void OpenPrinterChannel(ProgramContext& ctx, std::string_view device);
// One character, passed on unchanged; a carriage return is always followed by a line feed.
void PrinterCharacter(ProgramContext& ctx, std::uint8_t character);
// A text that no longer fits on a started line goes to the next one.
void PrinterText(ProgramContext& ctx, std::string_view text);
void PrinterLineEnd(ProgramContext& ctx);
// Blanks up to print column n (counted from 1), on a new line if the line is already past it.
void PrinterTab(ProgramContext& ctx, int column);
// After the form feed that ends a screen print or a report.
void EndPrinterJob(ProgramContext& ctx);

}  // namespace almanor
