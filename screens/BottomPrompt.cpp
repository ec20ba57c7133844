/*
 * Asks the closing question of a screen, waits for a key and carries out a Yes by printing the
 * screen. The form picks the row and wording, and the picture form may add an offer on row 25.
 * AskQuestion hands back the row it used so that BottomPrompt can blank it before the copy is
 * made.
 */
#include "screens/BottomPrompt.h"

#include <string>
#include <string_view>

#include "kit/Chime.h"
#include "kit/ColourRoles.h"
#include "kit/ScreenKit.h"
#include "pictures/FileExists.h"
#include "printer/ScreenPrint.h"

namespace almanor {

namespace {
constexpr std::string_view PrintQuestion = "Print this Screen (Y/N)?  -  <Return> to continue";
constexpr std::string_view EscapeHint = " - <Esc> to Quit ";
constexpr std::string_view PictureSuffix = ".PCX";
constexpr int PlainPromptRow = 23;
constexpr int ListPromptRow = 24;
constexpr int OfferRow = 25;
constexpr std::int16_t PromptTune = 9;

void PrintAt(TextConsole& console, int row, int column, std::string_view text) {
  console.PlaceCursor(row, column);
  console.Print(text, false);
}

void OfferPicture(ProgramContext& ctx) {
  const std::string& abbreviation = ctx.shownState.abbreviation;
  // The abbreviation is empty when the last lookup found no state, and then there is no picture to
  // offer.
  if (abbreviation.empty()) return;
  const std::string fileName = abbreviation + std::string(PictureSuffix);
  if (!FileExists(ctx.platform.files, fileName)) return;
  const std::string offer = " Press F1 to display " + fileName + " ";
  TextConsole& console = ctx.platform.console;
  SelectColours(console, colour::Reverse);
  // CentredLine is called with row 0 for the column it returns; PrintAt then does the printing.
  PrintAt(console, OfferRow, CentredLine(console, 0, offer), offer);
}

// Answers the row the question stands on.
int AskQuestion(ProgramContext& ctx, PromptForm form) {
  TextConsole& console = ctx.platform.console;
  SelectColours(console, colour::Fact);
  if (form == PromptForm::Plain) {
    // Only the plain form carries the <Esc> hint.
    CentredLine(console, PlainPromptRow, std::string(PrintQuestion) + std::string(EscapeHint));
    return PlainPromptRow;
  }
  PrintAt(console, ListPromptRow, CentredLine(console, 0, PrintQuestion), PrintQuestion);
  if (form == PromptForm::Picture) OfferPicture(ctx);
  return ListPromptRow;
}
}  // namespace

Answer BottomPrompt(ProgramContext& ctx, PromptForm form, bool keepBody) {
  const int promptRow = AskQuestion(ctx, form);
  PlayChime(ctx, PromptTune);
  const Answer answer = KeyPrompt(ctx);
  if (answer == Answer::Yes) {
    // The question would otherwise appear in the printed copy; ScreenPrint blanks row 25 itself.
    ClearRow(ctx.platform.console, promptRow);
    // Printing may ask for further keys when the printer is not ready, but the answer returned
    // below stays Yes.
    ScreenPrint(ctx);
  }
  if (!keepBody) ClearBody(ctx.platform.console);
  return answer;
}

}  // namespace almanor
