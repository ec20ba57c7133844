#include "printer/ScreenPrint.h"

#include <string>

#include "printer/PrinterChannel.h"
#include "kit/ScreenKit.h"

namespace almanor {

namespace {
constexpr int CopiedRows = 24;
constexpr int StatusRow = 25;

void PrintCells(ProgramContext& ctx) {
  for (int row = 1; row <= CopiedRows; ++row)
    for (int column = 1; column <= ScreenColumns; ++column)
      PrinterCharacter(ctx, CellCharacter(ctx.platform.console.ReadCell(row, column)));
}

void PrintCentred(ProgramContext& ctx, std::string_view text) {
  PrinterTab(ctx, CentredColumn(text));
  PrinterText(ctx, text);
  PrinterLineEnd(ctx);
}

void PrintBlankLine(ProgramContext& ctx) {
  PrinterText(ctx, " ");
  PrinterLineEnd(ctx);
}

void WriteAt(ProgramContext& ctx, int row, int column, std::string_view text) {
  ctx.platform.console.PlaceCursor(row, column);
  ctx.platform.console.Print(text, false);
}
}  // namespace

void ScreenPrint(ProgramContext& ctx) {
  if (!PrinterReady(ctx)) return;
  PrinterLineEnd(ctx);
  PrinterLineEnd(ctx);
  PlainFrame(ctx, 1, 79, 1, 4);
  ClearRow(ctx, StatusRow);
  PrintCells(ctx);
  PrintedFooter(ctx);
  EndPrinterJob(ctx);
}

void PlainFrame(ProgramContext& ctx, int left, int right, int top, int bottom) {
  const std::string edge(static_cast<std::size_t>(right - left - 1), '-');
  WriteAt(ctx, top, left, "*");
  WriteAt(ctx, top, left + 1, edge);
  WriteAt(ctx, top, right, "*");
  for (int row = top + 1; row < bottom; ++row) {
    WriteAt(ctx, row, left, "|");
    WriteAt(ctx, row, right, "|");
  }
  WriteAt(ctx, bottom, left, "*");
  WriteAt(ctx, bottom, left + 1, edge);
  WriteAt(ctx, bottom, right, "*");
}

void PrintedFooter(ProgramContext& ctx) {
  const SharedTexts& texts = ctx.texts;
  PrintBlankLine(ctx);
  PrintBlankLine(ctx);
  PrintCentred(ctx, texts.programTitle);
  PrintBlankLine(ctx);
  PrintCentred(ctx, "by " + texts.makerName + ", " + texts.contactLine2);
  PrintBlankLine(ctx);
  PrintCentred(ctx, texts.noticeLine);
  PrinterCharacter(ctx, FormFeed);
}

}  // namespace almanor
