#include "screens/BottomPrompt.h"

#include <string>
#include <string_view>

#include "screens/StateMapScreen.h"
#include "printer/ScreenPrint.h"
#include "kit/KeyInput.h"
#include "kit/ScreenKit.h"
#include "kit/Timing.h"

namespace almanor {

namespace {
constexpr std::string_view PrintQuestion = "Print this Screen (Y/N)?  -  <Return> to continue";
constexpr std::string_view EscapeHint = " - <Esc> to Quit ";
constexpr std::string_view PictureSuffix = ".PCX";
constexpr int PlainPromptRow = 23;
constexpr int ListPromptRow = 24;
constexpr int OfferRow = 25;
constexpr std::int16_t PromptTune = 9;

void PrintAt(ProgramContext& ctx, int row, int column, std::string_view text) {
  ctx.platform.console.PlaceCursor(row, column);
  ctx.platform.console.Print(text, false);
}

void OfferPicture(ProgramContext& ctx) {
  const std::string& abbreviation = ctx.shownState.abbreviation;
  if (abbreviation.empty()) return;
  const std::string fileName = abbreviation + std::string(PictureSuffix);
  if (!FileExists(ctx, fileName)) return;
  const std::string offer = " Press F1 to display " + fileName + " ";
  ctx.platform.console.SelectColours(0, 7);
  PrintAt(ctx, OfferRow, CentredLine(ctx, 0, offer), offer);
}

// Answers the row the question stands on.
int AskQuestion(ProgramContext& ctx, PromptForm form) {
  ctx.platform.console.SelectColours(14, 0);
  if (form == PromptForm::Plain) {
    CentredLine(ctx, PlainPromptRow, std::string(PrintQuestion) + std::string(EscapeHint));
    return PlainPromptRow;
  }
  PrintAt(ctx, ListPromptRow, CentredLine(ctx, 0, PrintQuestion), PrintQuestion);
  if (form == PromptForm::Picture) OfferPicture(ctx);
  return ListPromptRow;
}
}  // namespace

void BottomPrompt(ProgramContext& ctx, PromptForm form, bool keepBody) {
  const int promptRow = AskQuestion(ctx, form);
  PlayChime(ctx, PromptTune);
  KeyPrompt(ctx);
  if (ctx.keyCode == key_code::Yes) {
    ClearRow(ctx, promptRow);
    ScreenPrint(ctx);
    // The printer message's own key prompt must not stand as the answer to this one.
    ctx.keyCode = key_code::Yes;
  }
  if (!keepBody) ClearBody(ctx);
}

}  // namespace almanor
