/*
 * Checks the one-line field editor by scripting keys, running it to its exit key and comparing the
 * text, length and exit code it returns. Keys and checks share one queue, so everything must be
 * queued before Edit is called, and a check runs when the editor reaches its place among the keys.
 * Some tests call Edit several times on the same platform, each call using up the keys queued for
 * it.
 */
#include "kit/FieldEditor.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/headless/HeadlessPlatform.h"

namespace almanor {
namespace {

// The done colour is bright white on black and the edit colour, 0x70, black on light grey. Both
// differ from 7, the attribute of untouched cells, so a test can tell which state a cell is in.
constexpr int Row = 6, Column = 67;
constexpr std::uint8_t DoneColour = 15, EditColour = 112;

struct FieldEditorTest : ::testing::Test {
  HeadlessPlatform platform;
  ScriptedKeyboard& keys = platform.keys;
  std::string text;
  // The result fields start at -1, which no expected length or exit code equals, so a result that
  // was never stored cannot pass for a real 0.
  int textLength = -1;
  int exitCode = -1;

  // Runs the editor to its end on the queued keys and keeps the result for the test. The width of
  // the field is the length of the initial text, so blanks in it count.
  void Edit(std::string initial, bool numericOnly = false, bool upperCase = true) {
    const FieldResult result = FieldEditor(
        platform.screen, keys,
        {std::move(initial), numericOnly, upperCase, DoneColour, EditColour, Row, Column});
    text = result.text;
    textLength = result.length;
    exitCode = static_cast<int>(result.exit);
  }
  // A key left over means the editor ended too early, which the text alone might not show.
  void TearDown() override { EXPECT_TRUE(keys.Exhausted()) << "every scripted key is read"; }
  // Runs the check while the editor waits for the next key.
  void Watch(std::function<void(const TextScreenModel&)> check) {
    keys.Then([this, check] { check(platform.screen); });
  }
};

TEST_F(FieldEditorTest, TypedLettersBecomeCapitalsAndTheFieldEndsInItsDoneColour) {
  keys.Type("ny");
  keys.Return();
  Edit("  ");
  EXPECT_EQ(text, "NY");
  EXPECT_EQ(textLength, 2);
  EXPECT_EQ(exitCode, 0);
  EXPECT_EQ(platform.Text(Row, Column, 2), "NY");
  EXPECT_EQ(platform.Attribute(Row, Column), DoneColour);
  EXPECT_EQ(platform.Attribute(Row, Column + 1), DoneColour);
  EXPECT_EQ(platform.Attribute(Row, Column + 2), 7) << "nothing beyond the field changes";
  EXPECT_FALSE(platform.screen.CursorVisible());
}

// Leading and inner blanks count and trailing ones do not: \" A\" has length 2, \"A  B\" has 4,
// and a blank field has 0.
TEST_F(FieldEditorTest, TextLengthCountsUpToTheLastNonBlankIncludingLeadingBlanks) {
  struct Case {
    std::string initial, typed, text;
    int length;
  } cases[] = {
      {"  ", "a", "A ", 1},
      {" A", "", " A", 2},
      {"  ", "", "  ", 0},
      {"A  B", "", "A  B", 4},
  };
  for (const Case& c : cases) {
    keys.Type(c.typed);
    keys.Return();
    Edit(c.initial);
    EXPECT_EQ(text, c.text) << "initial '" << c.initial << "'";
    EXPECT_EQ(textLength, c.length) << "initial '" << c.initial << "'";
  }
}

TEST_F(FieldEditorTest, ExitKeysGiveTheirCodes) {
  // Function keys give 10 plus their number. 0x3F is the scan code of F5, hence 15.
  const std::vector<std::pair<KeyPress, int>> cases = {
      {{13, 0}, 0},         {{0, scan::Up}, 1}, {{27, 0}, 2}, {{0, scan::Down}, 3},
      {{9, 0}, 4},          {{0, scan::F1}, 11}, {{0, 0x3F}, 15}, {{0, scan::F10}, 20},
  };
  for (auto [key, code] : cases) {
    keys.Type("x");
    keys.Key(key);
    Edit("  ");
    EXPECT_EQ(exitCode, code) << "scan " << int(key.scanCode) << " char " << int(key.character);
    EXPECT_EQ(text, "X ") << "every exit key keeps what was typed";
    EXPECT_EQ(textLength, 1);
  }
}

// In a field of two, b lands on the right end and the cursor stays there, so c replaces it.
TEST_F(FieldEditorTest, OverwriteStaysOnTheRightEndAndReplacesTheLastCharacter) {
  keys.Type("abc");
  keys.Return();
  Edit("  ");
  EXPECT_EQ(text, "AC");
}

// The x pushes ABC to XAB and leaves the cursor on A. With insert off again, y replaces that A,
// giving XYB.
TEST_F(FieldEditorTest, InsertModePushesTheLastCharacterOutAndShowsABlockCursor) {
  std::vector<CursorShape> shapes;
  Watch([&](const TextScreenModel& s) { shapes.push_back(s.CursorShapeNow()); });
  keys.Extended(scan::Ins);
  Watch([&](const TextScreenModel& s) { shapes.push_back(s.CursorShapeNow()); });
  keys.Type("x");
  keys.Extended(scan::Ins);
  Watch([&](const TextScreenModel& s) { shapes.push_back(s.CursorShapeNow()); });
  keys.Type("y");
  keys.Return();
  Edit("ABC");
  EXPECT_EQ(text, "XYB") << "insert pushes C out; overwrite then replaces A";
  EXPECT_EQ(shapes, (std::vector<CursorShape>{CursorShape::Underline, CursorShape::Block,
                                              CursorShape::Underline}));
}

// The p shows that the cursor was still on the first cell after Backspace and Left, and the q that
// two Rights went no further than the second.
TEST_F(FieldEditorTest, MovementStopsAtBothEnds) {
  // Backspace and Left on the left end do nothing; Right on the right end does nothing.
  keys.Key({8, 0});
  keys.Extended(scan::Left);
  keys.Type("p");
  keys.Extended(scan::Right);
  keys.Extended(scan::Right);
  keys.Type("q");
  keys.Return();
  Edit("ab");
  EXPECT_EQ(text, "PQ");
}

TEST_F(FieldEditorTest, EndGoesAfterTheLastNonBlankOrToAnEnd) {
  struct Case {
    std::string initial, result;
  } cases[] = {
      {"A ", "AZ"},    // after the last character
      {"AB", "AZ"},    // that character is on the right end: stay there
      {"   ", "Z  "},  // all blanks: the left end
      {"A B ", "A BZ"},
  };
  for (const Case& c : cases) {
    // Moving off the left end first proves that End goes back there in a blank field, rather than
    // just staying put.
    keys.Extended(scan::Right);
    keys.Extended(scan::End);
    keys.Type("z");
    keys.Return();
    Edit(c.initial);
    EXPECT_EQ(text, c.result) << "initial '" << c.initial << "'";
  }
}

TEST_F(FieldEditorTest, HomeGoesToTheLeftEnd) {
  keys.Extended(scan::End);
  keys.Extended(scan::Home);
  keys.Type("z");
  keys.Return();
  Edit("ABC");
  EXPECT_EQ(text, "ZBC");
}

// Del on B leaves \"ACD \", End goes to the blank after D, and Backspace then removes D. Blanks
// fill the right end each time.
TEST_F(FieldEditorTest, DelAndBackspaceShiftTheRestLeftWithTheirColours) {
  keys.Extended(scan::Right);
  keys.Extended(scan::Del);  // on B
  keys.Extended(scan::End);
  keys.Key({8, 0});  // the cell before the end: D after the first shift
  keys.Return();
  Edit("ABCD");
  EXPECT_EQ(text, "AC  ");
  EXPECT_EQ(textLength, 2);

  keys.Extended(scan::Right);
  // Recolours the C on the screen while the editor waits, so that the later check can tell a moved
  // cell from a redrawn character.
  keys.Then([&] { platform.screen.WriteCell(Row, Column + 2, MakeCell('C', 0x1E)); });
  keys.Extended(scan::Del);
  keys.Then([&] {
    EXPECT_EQ(platform.Character(Row, Column + 1), 'C');
    EXPECT_EQ(platform.Attribute(Row, Column + 1), 0x1E) << "the colour moves with its character";
    EXPECT_EQ(platform.Character(Row, Column + 3), ' ');
  });
  keys.Return();
  Edit("ABCD");
  EXPECT_EQ(text, "ACD ");
}

// Alt-R restores the text but leaves the cursor on the right end, so z replaces the B. Alt-C also
// sends the cursor to the left end, where q lands.
TEST_F(FieldEditorTest, AltCBlanksTheFieldAndAltRRestoresTheTextPassedIn) {
  keys.Type("xy");
  keys.Extended(scan::AltR);
  keys.Type("z");  // the cursor stayed on the right end
  keys.Return();
  Edit("ab");
  EXPECT_EQ(text, "AZ");

  keys.Type("x");
  keys.Extended(scan::AltC);
  keys.Then([&] { EXPECT_EQ(platform.Attribute(Row, Column + 2), EditColour); });
  keys.Type("q");
  keys.Return();
  Edit("abc");
  EXPECT_EQ(text, "Q  ");
  EXPECT_EQ(textLength, 1);
}

// The letters a, Z and x are refused one by one, but the order is not judged: \"1+-.eE9\" is no
// number and still gets in. Capitals are off so that the small e stays visible as such.
TEST_F(FieldEditorTest, NumericOnlyAcceptsDigitsSignsPointAndExponentLetters) {
  keys.Type("1a+Z-.eE9x");
  keys.Return();
  Edit("        ", true, false);
  EXPECT_EQ(text, "1+-.eE9 ");
}

TEST_F(FieldEditorTest, WithoutUpperCaseLettersStayAsTheyAre) {
  keys.Type("b");
  keys.Return();
  Edit("aa", false, false);
  EXPECT_EQ(text, "ba");
}

TEST_F(FieldEditorTest, TheFieldIsDrawnInTheEditColourWithAnUnderlineCursorOnItsLeftEnd) {
  Watch([&](const TextScreenModel& s) {
    EXPECT_EQ(s.Cursor(), (CursorPosition{Row, Column}));
    EXPECT_TRUE(s.CursorVisible());
    EXPECT_EQ(s.CursorShapeNow(), CursorShape::Underline);
    EXPECT_EQ(platform.Text(Row, Column, 2), "AB");
    EXPECT_EQ(platform.Attribute(Row, Column), EditColour);
    EXPECT_EQ(platform.Attribute(Row, Column + 1), EditColour);
  });
  keys.Type("\x01");  // a control character is typed input
  // If Page Up moved the cursor or ended the edit, the text or the key left unread would show it.
  keys.Extended(0x49);  // Page Up: ignored
  keys.Return();
  Edit("ab");
  // The literal is split because \"\\x01B\" would be read as the single character 0x1B.
  EXPECT_EQ(text, "\x01" "B");
}

}  // namespace
}  // namespace almanor
