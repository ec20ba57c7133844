/*
 * Copies the text screen to the printer by reading its cells back from the console. The screen is
 * altered first, so what is printed is the changed screen.
 */
#include "printer/ScreenPrint.h"

#include "kit/ScreenKit.h"
#include "printer/PlainFrame.h"
#include "printer/PrintedFooter.h"
#include "printer/PrinterChannel.h"
#include "printer/PrinterReady.h"

namespace almanor {

namespace {
constexpr int CopiedRows = 24;
constexpr int StatusRow = 25;

void PrintCells(ProgramContext& ctx) {
  for (int row = 1; row <= CopiedRows; ++row)
    for (int column = 1; column <= ScreenColumns; ++column)
      PrinterCharacter(ctx, CellCharacter(ctx.platform.console.ReadCell(row, column)));
}

}  // namespace

void ScreenPrint(ProgramContext& ctx) {
  if (!PrinterReady(ctx)) return;
  PrinterLineEnd(ctx);
  PrinterLineEnd(ctx);
  // Frame and status row must be changed before PrintCells, which reads whatever the screen holds
  // at that moment.
  PlainFrame(ctx.platform.console, 1, 79, 1, 4);
  ClearRow(ctx.platform.console, StatusRow);
  PrintCells(ctx);
  PrintedFooter(ctx);
  EndPrinterJob(ctx);
}

}  // namespace almanor
