/*
 * Prints the facts of the states on two pages, loading one state at a time into ctx.stateFacts and
 * printing it before the next load replaces it. StateReport draws the frame, checks the printer
 * and closes the curtain whether or not anything was printed.
 */
#include "report/StateReport.h"

#include <charconv>
#include <string_view>

#include "facts/StateLoader.h"
#include "kit/FormatPicture.h"
#include "kit/ScreenKit.h"
#include "kit/ScreenSlots.h"
#include "kit/Timing.h"
#include "printer/PrinterChannel.h"
#include "printer/PrinterReady.h"
#include "report/ReportColumns.h"
#include "report/ReportPageHeader.h"

namespace almanor {

namespace {
constexpr int LastStateOfFirstPage = 26;

void TextAt(ProgramContext& ctx, int column, std::string_view text) {
  PrinterTab(ctx, column);
  PrinterText(ctx, text);
}

// The leading digits of a text as a number, 0 when there are none.
std::int32_t NumericValue(std::string_view text) {
  // from_chars does not skip blanks, so they are passed over here: " 7" gives 7.
  const auto first = text.find_first_not_of(' ');
  if (first == std::string_view::npos) return 0;
  std::int32_t value = 0;
  // Without leading digits from_chars leaves value at 0; after digits it stops at the first other
  // character, so "12 x" gives 12.
  std::from_chars(text.data() + first, text.data() + text.size(), value);
  return value;
}

// Prints what ctx.stateFacts holds, so StateLoader must have run for the state first.
void StateLine(ProgramContext& ctx) {
  namespace col = report_column;
  const StateFacts& f = ctx.stateFacts;
  TextAt(ctx, col::Name, f.name);
  TextAt(ctx, col::Capital, f.capital);
  TextAt(ctx, col::Population, FormatPicture("##,###,###", f.population));
  TextAt(ctx, col::PopulationRank, FormatPicture("##", f.populationRank));
  TextAt(ctx, col::Admission, f.admittedOn);
  PrinterText(ctx, ", ");
  PrinterText(ctx, f.admittedYear);
  // The land area rank is kept as text; turning it into a number lets it share the two-place
  // picture of the population rank.
  TextAt(ctx, col::LandAreaRank, FormatPicture("##", NumericValue(f.landAreaRank)));
  TextAt(ctx, col::Abbreviation, f.abbreviation);
  PrinterLineEnd(ctx);
}

void PrintReport(ProgramContext& ctx) {
  OpenPrinterChannel(ctx, ctx.printerDevice);
  ReportPageHeader(ctx, 0);
  for (std::int16_t state = 1; state <= StateCount; ++state) {
    StateLoader(ctx, state);
    StateLine(ctx);
    // StateLine has already ended its line, so this one leaves a blank line between states.
    PrinterLineEnd(ctx);
    // A non-zero state number makes the header end page one before it starts page two.
    if (state == LastStateOfFirstPage) ReportPageHeader(ctx, state);
  }
  PrinterCharacter(ctx, FormFeed);
  EndPrinterJob(ctx);
}
}  // namespace

void StateReport(ProgramContext& ctx) {
  ScreenFrame(ctx);
  PrinterReady(ctx);
  // Tests the device name PrinterReady left behind, which matches its result.
  if (ctx.printerDevice == PrinterDeviceName) PrintReport(ctx);
  CloseCurtain(ctx);
  TickWait(ctx.platform.clock, 3);
}

}  // namespace almanor
