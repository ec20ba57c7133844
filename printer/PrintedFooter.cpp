/*
 * Prints the closing lines through the printer channel, each ended by a carriage return so that
 * the next starts from column 0, and ejects the page last.
 */
#include "printer/PrintedFooter.h"

#include <string_view>

#include "kit/ScreenKit.h"
#include "printer/PrinterChannel.h"

namespace almanor {

namespace {
void PrintCentred(ProgramContext& ctx, std::string_view text) {
  PrinterTab(ctx, CentredColumn(text));
  PrinterText(ctx, text);
  PrinterLineEnd(ctx);
}

void PrintBlankLine(ProgramContext& ctx) {
  PrinterText(ctx, " ");
  PrinterLineEnd(ctx);
}
}  // namespace

void PrintedFooter(ProgramContext& ctx) {
  const SharedTexts& texts = ctx.texts;
  PrintBlankLine(ctx);
  PrintBlankLine(ctx);
  PrintCentred(ctx, texts.programTitle);
  PrintBlankLine(ctx);
  PrintCentred(ctx, "by " + texts.makerName + ", " + texts.contactLine2);
  PrintBlankLine(ctx);
  PrintCentred(ctx, texts.noticeLine);
  // A control code below 32 leaves the channel's column count as it was.
  PrinterCharacter(ctx, FormFeed);
}

}  // namespace almanor
