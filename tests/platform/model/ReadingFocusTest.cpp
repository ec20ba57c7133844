// Where a screen reader is sent while the program's cursor is hidden, on screens laid out
// as the program's are.
#include "platform/model/ReadingFocus.h"

#include <gtest/gtest.h>

namespace almanor {
namespace {

// Foreground, then background, in the order SelectColours takes them; Reverse is black on light
// grey.
constexpr int Reverse[2] = {0, 7};
constexpr int Normal[2] = {7, 0};
constexpr int Fact[2] = {14, 0};

struct Text {
  int row, column;
  const char* text;
  const int* colours;
};

// A question wins over reverse video whether that lies above or below it, and the lowest question
// wins over a higher one. Among highlights the upper one wins: row 8 is expected, not the chime
// indicator in row 23.
TEST(ReadingFocus, TheQuestionFirstThenTheHighlightThenNothing) {
  const struct {
    const char* screen;
    std::vector<Text> texts;
    std::optional<CursorPosition> focus;
  } cases[] = {
      {"main menu: the highlighted entry, not the chime indicator below it",
       {{8, 16, " 1) State Information (Individual or All) ", Reverse},
        {9, 16, " 2) State Names and Abbreviations ", Normal},
        {23, 69, " Chime OFF ", Reverse}},
       CursorPosition{8, 16}},
      {"the highlight moved down",
       {{8, 16, " 1) State Information (Individual or All) ", Normal},
        {9, 16, " 2) State Names and Abbreviations ", Reverse}},
       CursorPosition{9, 16}},
      {"a list: its question, not its heading in reverse video",
       {{5, 25, " States Sorted by Statehood Date ", Reverse},
        {24, 16, "Print this Screen (Y/N)?  -  <Return> to continue", Fact},
        {25, 27, " Press F1 to display CA.PCX ", Reverse}},
       CursorPosition{24, 16}},
      {"the lowest of two questions",
       {{3, 1, "Is this a question?", Normal}, {23, 5, "Print this Screen (Y/N)?", Fact}},
       CursorPosition{23, 5}},
      {"nothing to read", {{2, 32, "Almanor -- v 1.03", Fact}}, std::nullopt},
  };
  for (const auto& c : cases) {
    // Each case gets a new screen, so that no text of the case before can attract the focus.
    TextScreenModel screen;
    for (const Text& text : c.texts) {
      screen.SelectColours(text.colours[0], text.colours[1]);
      screen.PlaceCursor(text.row, text.column);
      screen.Print(text.text, false);
    }
    // The place expected is where the text begins, its leading space included: the menu entry
    // printed at column 16 gives column 16, though its first visible character is at 17.
    EXPECT_EQ(ReadingFocus(screen.AllCells()), c.focus) << c.screen;
  }
}

}  // namespace
}  // namespace almanor
