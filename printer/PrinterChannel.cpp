/*
 * Sends bytes to the printer and keeps the line's character count in ctx.printerChannel, on which
 * wrapping and tabs rely; text, blanks and line ends all pass through PrinterCharacter to keep it
 * right.
 */
#include "printer/PrinterChannel.h"

#include <algorithm>

#include "records/ProgramContext.h"

namespace almanor {

namespace {
constexpr std::uint8_t Backspace = 8;
constexpr std::uint8_t CarriageReturn = 13;
constexpr std::uint8_t LineFeed = 10;
constexpr std::uint8_t FirstPrintable = 32;

void Send(ProgramContext& ctx, std::uint8_t character) {
  const char byte = static_cast<char>(character);
  ctx.platform.printer.Send(std::string_view(&byte, 1));
}
}  // namespace

void OpenPrinterChannel(ProgramContext& ctx, std::string_view device) {
  ctx.platform.printer.OpenChannel(device);
}

void PrinterCharacter(ProgramContext& ctx, std::uint8_t character) {
  int& column = ctx.printerChannel.column;
  Send(ctx, character);
  if (character == CarriageReturn) {
    Send(ctx, LineFeed);
    column = 0;
  } else if (character == Backspace) {
    column = std::max(0, column - 1);
  } else if (character >= FirstPrintable && ++column == PrinterLineWidth) {
    // The 80th character ends the line at once, so the count is back at 0 and never rests at 80.
    PrinterLineEnd(ctx);
  }
}

void PrinterLineEnd(ProgramContext& ctx) { PrinterCharacter(ctx, CarriageReturn); }

void PrinterText(ProgramContext& ctx, std::string_view text) {
  const int column = ctx.printerChannel.column;
  // At count 70 a text of 10 still fits and one of 11 moves down. On an empty line a longer text
  // just wraps at 80.
  if (column > 0 && PrinterLineWidth - column < static_cast<int>(text.size())) PrinterLineEnd(ctx);
  for (char c : text) PrinterCharacter(ctx, static_cast<std::uint8_t>(c));
}

void PrinterTab(ProgramContext& ctx, int column) {
  // From count 10, a tab to 5 ends the line and sends four blanks.
  if (ctx.printerChannel.column > column - 1) PrinterLineEnd(ctx);
  while (ctx.printerChannel.column < column - 1) PrinterCharacter(ctx, ' ');
}

void EndPrinterJob(ProgramContext& ctx) { ctx.platform.printer.EndJob(); }

}  // namespace almanor
