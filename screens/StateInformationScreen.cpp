/*
 * Runs the dialogue that shows a state's facts: list, question, facts, closing prompt, and round
 * again until the user leaves. An entry is either looked up by loading states in turn or, for ZZ,
 * starts a walk through the whole table. Facts pass through ctx.stateFacts, which each load
 * overwrites, and a copy in ctx.shownState serves the picture offer and the map. The true results
 * of the closing steps travel up to end the screen.
 */
#include "screens/StateInformationScreen.h"

#include <algorithm>
#include <cctype>
#include <string>
#include <string_view>

#include "facts/StateLoader.h"
#include "kit/ColourRoles.h"
#include "kit/FieldEditor.h"
#include "kit/ScreenKit.h"
#include "kit/ScreenSlots.h"
#include "kit/Timing.h"
#include "screens/BottomPrompt.h"
#include "screens/ShowStateFacts.h"
#include "screens/StateMapScreen.h"
#include "screens/StateNameGrid.h"

namespace almanor {

namespace {
constexpr int GridRow = 8;
constexpr std::string_view AllStatesEntry = "ZZ";
constexpr std::string_view AllStatesHint = "ZZ - ALL STATES";
constexpr int HintRow = 24, HintColumn = 53;
constexpr std::string_view Question = "Enter State abbreviation for which you want information:";
constexpr int QuestionRow = 6, QuestionColumn = 10;
constexpr int FieldRow = 6, FieldColumn = 67;
constexpr std::size_t EntryLength = 2;
constexpr int StatusRow = 25;
constexpr int PromptRow = 24;  // the picture form's question

void PrintAt(ProgramContext& ctx, int row, int column, std::string_view text) {
  ctx.platform.console.PlaceCursor(row, column);
  ctx.platform.console.Print(text, false);
}

void ShowAbbreviationList(ProgramContext& ctx) {
  CacheSlot& slot = ctx.screenCache.infoListSlot;
  if (slot.saved) {
    RevealImage(ctx, slot.image);
    TickWait(ctx.platform.clock, 3);
  } else {
    ScreenFrame(ctx);
    StateNameGrid(ctx, GridRow);
    // Saved before the question and hint are written, so a revealed list comes back without an old
    // entry.
    SaveToSlot(ctx, slot);
  }
}

std::string Trimmed(std::string_view text) {
  const auto first = text.find_first_not_of(' ');
  // Blank text gives an empty string, which StateInformationScreen takes as the wish to leave.
  if (first == std::string_view::npos) return {};
  // For " TX " first is 1 and the last non-blank is 2, so the length is 2 - 1 + 1 = 2.
  return std::string(text.substr(first, text.find_last_not_of(' ') - first + 1));
}

std::string AskAbbreviation(ProgramContext& ctx) {
  SelectColours(ctx.platform.console, colour::Emphasis);
  PrintAt(ctx, HintRow, HintColumn, AllStatesHint);
  PrintAt(ctx, QuestionRow, QuestionColumn, Question);
  const FieldOptions field{.text = std::string(EntryLength, ' '),
                           .upperCase = true,
                           .doneColour = AttributeOf(colour::Emphasis),
                           .editColour = AttributeOf(colour::Field),
                           .row = FieldRow,
                           .column = FieldColumn};
  const FieldResult entry = FieldEditor(ctx.platform.console, ctx.platform.keyboard, field);
  // Only the counted characters of the field are used, and trimming can shorten them further, so
  // the result may have 0, 1 or 2 characters.
  return Trimmed(std::string_view(entry.text).substr(0, static_cast<std::size_t>(entry.length)));
}

void RememberShownState(ProgramContext& ctx) {
  const StateFacts& facts = ctx.stateFacts;
  std::string capitalUpper = facts.capital;
  // The characters go through unsigned char because toupper is undefined for negative values other
  // than EOF.
  std::transform(capitalUpper.begin(), capitalUpper.end(), capitalUpper.begin(),
                 [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
  ctx.shownState = {facts.abbreviation, facts.name, capitalUpper, facts.landArea, facts.population};
}

void ShowState(ProgramContext& ctx) {
  ShowStateFacts(ctx.platform.console, ctx.stateFacts);
  RememberShownState(ctx);
}

void MapExcursion(ProgramContext& ctx) {
  // The question is blanked before the screen is saved, so the image revealed after the map does
  // not hold it; BottomPrompt then asks afresh.
  ClearRow(ctx.platform.console, PromptRow);
  SaveWholeScreen(ctx, ctx.screenCache.mapReturnImage);
  CloseCurtain(ctx);
  TickWait(ctx.platform.clock, 3);
  ShowStateMap(ctx);
  RevealImage(ctx, ctx.screenCache.mapReturnImage);
  TickWait(ctx.platform.clock, 3);
}

// Answers true when the user leaves for the main menu.
bool ClosingStep(ProgramContext& ctx) {
  // Without picture support the plain form is used and a function key counts like any other key
  // that ends the step.
  const bool pictures = ctx.displayProfile.pictureCapable;
  for (;;) {
    // The body is kept so that the facts are still on the screen for MapExcursion to save.
    const Answer answer = BottomPrompt(ctx, pictures ? PromptForm::Picture : PromptForm::Plain, true);
    if (answer == Answer::Escape) return true;
    if (answer != Answer::FunctionKey || !pictures) return false;
    // Coming back from the map repeats the prompt, so the user can print the facts or see the map
    // again.
    MapExcursion(ctx);
  }
}

// Loads the states in table order until one has the abbreviation.
bool LoadState(ProgramContext& ctx, std::string_view abbreviation) {
  // The table is searched by loading, so a miss has loaded every state and leaves the last one in
  // ctx.stateFacts.
  for (std::int16_t state = 1; state <= StateCount; ++state) {
    StateLoader(ctx, state);
    if (ctx.stateFacts.abbreviation == abbreviation) return true;
  }
  return false;
}

bool LookUp(ProgramContext& ctx, std::string_view entry) {
  ClearBody(ctx.platform.console);
  // On a miss shownState is emptied; otherwise the prompt would offer the picture of the state
  // shown before.
  if (LoadState(ctx, entry)) ShowState(ctx);
  else ctx.shownState = {};
  return ClosingStep(ctx);
}

bool WalkAllStates(ProgramContext& ctx) {
  for (std::int16_t state = 1; state <= StateCount; ++state) {
    ClearBody(ctx.platform.console);
    // ClearBody stops at row 24, so the picture offer of the previous state on row 25 needs its
    // own clearing.
    ClearRow(ctx.platform.console, StatusRow);
    StateLoader(ctx, state);
    ShowState(ctx);
    if (ClosingStep(ctx)) return true;
  }
  return false;
}
}  // namespace

void StateInformationScreen(ProgramContext& ctx) {
  for (;;) {
    ShowAbbreviationList(ctx);
    const std::string entry = AskAbbreviation(ctx);
    if (entry.empty()) return;
    // A single character cannot match a state, so the list is shown again and the question
    // repeated.
    if (entry.size() != EntryLength) continue;
    // ZZ is compared before any lookup, so it never reaches the table search.
    const bool leave = entry == AllStatesEntry ? WalkAllStates(ctx) : LookUp(ctx, entry);
    if (leave) return;
    CloseCurtain(ctx);
    TickWait(ctx.platform.clock, 4);
  }
}

}  // namespace almanor
