/*
 * Prints the head of a report page through the printer channel, moving to a fixed column before
 * each piece of text. ReportPageHeader ends the previous page when there is one, numbers the new
 * page from a counter kept in the context, and finishes with the two heading lines.
 */
#include "report/ReportPageHeader.h"

#include <string_view>

#include "kit/FormatPicture.h"
#include "kit/ScreenKit.h"
#include "printer/PrinterChannel.h"
#include "report/ReportColumns.h"

namespace almanor {

namespace {
// The title block stands two columns right of where the screen would centre it.
constexpr int TitleBlockShift = 2;

void TitleText(ProgramContext& ctx, std::string_view text) {
  PrinterTab(ctx, CentredColumn(text) + TitleBlockShift);
  PrinterText(ctx, text);
}

void TextAt(ProgramContext& ctx, int column, std::string_view text) {
  PrinterTab(ctx, column);
  PrinterText(ctx, text);
}

// The last title line gets no line end, so on the first page the page number lands on that same
// line, at column 72.
void TitleBlock(ProgramContext& ctx) {
  TitleText(ctx, ctx.texts.programTitle);
  PrinterLineEnd(ctx);
  TitleText(ctx, ctx.texts.makerName);
  PrinterLineEnd(ctx);
  TitleText(ctx, ctx.texts.noticeLine);
}

// Two-line headings stacked by column: "Pop." over "Rank", and the 8 characters of "As State" from
// column 57 centred under the 12 of "Date Entered" from 55. Each line is printed left to right.
void HeadingLines(ProgramContext& ctx) {
  namespace col = report_column;
  TextAt(ctx, col::RankHeading, "Pop.");
  TextAt(ctx, col::Admission, "Date Entered");
  TextAt(ctx, col::AreaHeading, "Area");
  PrinterLineEnd(ctx);
  TextAt(ctx, col::Name, "Name -----------");
  TextAt(ctx, col::Capital, "Capital -------");
  TextAt(ctx, col::PopulationHeading, "Pop. 1990");
  TextAt(ctx, col::RankHeading, "Rank");
  TextAt(ctx, col::AdmissionHeading, "As State");
  TextAt(ctx, col::AreaHeading, "Rank");
  TextAt(ctx, col::Abbreviation, "Abv");
  PrinterLineEnd(ctx);
}
}  // namespace

void ReportPageHeader(ProgramContext& ctx, int stateCounter) {
  const bool firstPage = stateCounter == 0;
  if (!firstPage) {
    PrinterCharacter(ctx, FormFeed);
    PrinterLineEnd(ctx);
  }
  PrinterLineEnd(ctx);
  PrinterLineEnd(ctx);
  if (firstPage) TitleBlock(ctx);
  // Counted before it is printed, so a counter of 0 gives page 1.
  ++ctx.reportPageCounter;
  TextAt(ctx, report_column::PageNumber, FormatPicture("Page ##", ctx.reportPageCounter));
  PrinterLineEnd(ctx);
  PrinterLineEnd(ctx);
  HeadingLines(ctx);
  PrinterLineEnd(ctx);
}

}  // namespace almanor
