#include <algorithm>
#include <cctype>
#include <string>
#include <string_view>

#include "facts/StateLoader.h"
#include "screens/StateMapScreen.h"
#include "kit/FieldEditor.h"
#include "screens/InformationScreens.h"
#include "kit/ScreenSlots.h"
#include "screens/ShowStateFacts.h"
#include "screens/BottomPrompt.h"
#include "kit/KeyInput.h"
#include "kit/ScreenKit.h"
#include "kit/Timing.h"

namespace almanor {

namespace {
constexpr int GridRow = 8;
constexpr std::string_view AllStatesEntry = "ZZ";
constexpr std::string_view AllStatesHint = "ZZ - ALL STATES";
constexpr int HintRow = 24, HintColumn = 53;
constexpr std::string_view Question = "Enter State abbreviation for which you want information:";
constexpr int QuestionRow = 6, QuestionColumn = 10;
constexpr int FieldRow = 6, FieldColumn = 67;
constexpr int FieldDoneColour = 15, FieldEditColour = 112;
constexpr std::size_t EntryLength = 2;
constexpr int StatusRow = 25;
constexpr int PromptRow = 24;  // the picture form's question

void PrintAt(ProgramContext& ctx, int row, int column, std::string_view text) {
  ctx.platform.console.PlaceCursor(row, column);
  ctx.platform.console.Print(text, false);
}

void ShowAbbreviationList(ProgramContext& ctx) {
  CacheSlot& slot = ctx.screenCache.infoListSlot;
  if (slot.Saved()) {
    RevealImage(ctx, slot.image);
    TickWait(ctx, 3);
  } else {
    ScreenFrame(ctx);
    StateNameGrid(ctx, GridRow);
    SaveToSlot(ctx, slot);
  }
}

std::string Trimmed(std::string_view text) {
  const auto first = text.find_first_not_of(' ');
  if (first == std::string_view::npos) return {};
  return std::string(text.substr(first, text.find_last_not_of(' ') - first + 1));
}

std::string AskAbbreviation(ProgramContext& ctx) {
  ctx.platform.console.SelectColours(15, 0);
  PrintAt(ctx, HintRow, HintColumn, AllStatesHint);
  PrintAt(ctx, QuestionRow, QuestionColumn, Question);
  std::string text(EntryLength, ' ');
  std::int16_t textLength = 0;
  std::int16_t exitCode = 0;
  FieldEditor(ctx, text, textLength, exitCode, 0, 1, FieldDoneColour, FieldEditColour, FieldRow,
              FieldColumn);
  return Trimmed(std::string_view(text).substr(0, static_cast<std::size_t>(textLength)));
}

void RememberShownState(ProgramContext& ctx) {
  const StateFacts& facts = ctx.stateFacts;
  std::string capitalUpper = facts.capital;
  std::transform(capitalUpper.begin(), capitalUpper.end(), capitalUpper.begin(),
                 [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
  ctx.shownState = {facts.abbreviation, facts.name, capitalUpper, facts.landArea, facts.population};
}

void ShowState(ProgramContext& ctx) {
  ShowStateFacts(ctx);
  RememberShownState(ctx);
}

void MapExcursion(ProgramContext& ctx) {
  ClearRow(ctx, PromptRow);
  SaveWholeScreen(ctx, ctx.screenCache.mapReturnImage);
  CloseCurtain(ctx);
  TickWait(ctx, 3);
  ShowStateMap(ctx);
  RevealImage(ctx, ctx.screenCache.mapReturnImage);
  TickWait(ctx, 3);
}

// Answers true when the user leaves for the main menu.
bool ClosingStep(ProgramContext& ctx) {
  const bool pictures = ctx.displayProfile.pictureCapable;
  for (;;) {
    BottomPrompt(ctx, pictures ? PromptForm::Picture : PromptForm::Plain, true);
    if (ctx.keyCode == key_code::Escape) return true;
    if (ctx.keyCode != key_code::FunctionKey || !pictures) return false;
    MapExcursion(ctx);
  }
}

// Loads the states in table order until one has the abbreviation.
bool LoadState(ProgramContext& ctx, std::string_view abbreviation) {
  for (std::int16_t state = 1; state <= StateCount; ++state) {
    StateLoader(ctx, state);
    if (ctx.stateFacts.abbreviation == abbreviation) return true;
  }
  return false;
}

bool LookUp(ProgramContext& ctx, std::string_view entry) {
  ClearBody(ctx);
  if (LoadState(ctx, entry)) ShowState(ctx);
  else ctx.shownState = {};
  return ClosingStep(ctx);
}

bool WalkAllStates(ProgramContext& ctx) {
  for (std::int16_t state = 1; state <= StateCount; ++state) {
    ClearBody(ctx);
    ClearRow(ctx, StatusRow);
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
    if (entry.size() != EntryLength) continue;
    const bool leave = entry == AllStatesEntry ? WalkAllStates(ctx) : LookUp(ctx, entry);
    if (leave) return;
    CloseCurtain(ctx);
    TickWait(ctx, 4);
  }
}

}  // namespace almanor
