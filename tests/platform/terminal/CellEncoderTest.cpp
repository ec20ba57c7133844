// The bytes written for changes of terminal cells, and the closing screen printed back.
#include "platform/terminal/CellEncoder.h"

#include <gtest/gtest.h>

#include "platform/terminal/ScreenTexts.h"
#include "tests/support/TerminalReplay.h"

namespace almanor {
namespace {

using testing::TerminalReplay;

// xterm's terminfo, as the terminal of these cases.
TerminalCapabilities Xterm(ColourDepth colours) {
  TerminalCapabilities c;
  // %i adds one to both parameters, so row 3, column 10 counted from zero goes out as ESC [4;11H.
  c.cursorAddress = "\x1b[%i%p1%d;%p2%dH";
  c.columnAddress = "\x1b[%i%p1%dG";
  c.rowAddress = "\x1b[%i%p1%dd";
  c.cursorRight = "\x1b[%p1%dC";
  c.carriageReturn = "\r";
  c.clear = "\x1b[H\x1b[2J";
  c.lineDrawingOn = "\x1b(0";
  c.lineDrawingOff = "\x1b(B";
  c.lineDrawingMap = "``aaffggiijjkkllmmnnooppqqrrssttuuvvwwxxyyzz{{||}}~~";
  c.backgroundErase = true;
  c.attributesOff = "\x1b(B\x1b[m";
  c.colours = colours;
  return c;
}

// The attribute is a PC one: the low four bits are the foreground, the next three the background
// and the top bit blinking. 1Eh is yellow on blue, 9Fh blinking white on blue.
TerminalCell Cell(char character, std::uint8_t attribute, ColourDepth depth = ColourDepth::Indexed256) {
  return {GlyphOf(static_cast<std::uint8_t>(character), true), PenOf(attribute, depth)};
}

class CellEncoderTest : public ::testing::Test {
 protected:
  // The terminal shows grey on black blanks everywhere, pen and cursor unknown.
  CellEncoderTest() : wanted(80, 25, Cell(' ', 0x07)), shown(wanted.cells.size(), Cell(' ', 0x07)) {}

  std::string Update() {
    std::string out;
    encoder.Update(out, shown, wanted);
    return out;
  }

  TerminalCapabilities capabilities = Xterm(ColourDepth::Indexed256);
  CellEncoder encoder{capabilities, 80};
  // Declared before shown because the constructor sizes shown from wanted.cells, and members are
  // initialised in the order of their declaration.
  CellGrid wanted;
  ShownCells shown;
};

TEST_F(CellEncoderTest, NothingChangedNothingWritten) { EXPECT_EQ(Update(), ""); }

TEST_F(CellEncoderTest, ABlankLooksOnlyByItsBackground) {
  wanted.At(3, 10) = Cell(' ', 0x0E);  // yellow on black: still a black blank
  wanted.At(3, 11) = Cell(0, 0x0F);
  wanted.At(3, 12) = Cell('\xFF', 0x01);
  EXPECT_EQ(Update(), "");
  wanted.At(3, 10) = Cell(' ', 0x17);  // on blue
  // Only the background is set, since a blank shows no foreground; the leading 0 resets a pen not
  // yet known.
  EXPECT_EQ(Update(), "\x1b[4;11H\x1b[0;48;5;19m ");
}

TEST_F(CellEncoderTest, OnlyTheChangedParametersOfThePen) {
  wanted.At(0, 0) = Cell('A', 0x07);
  wanted.At(0, 1) = Cell('B', 0x0F);
  wanted.At(0, 2) = Cell('C', 0x1F);
  wanted.At(0, 3) = Cell('D', 0x9F);
  wanted.At(0, 4) = Cell('E', 0x1F);
  // Neighbouring cells need no cursor move. B changes the foreground alone, C the background alone
  // and D adds blinking; E drops the blinking through a reset, after which both colours have to be
  // sent again.
  EXPECT_EQ(Update(),
            "\x1b[1;1H\x1b[0;38;5;248;48;5;16mA\x1b[38;5;231mB\x1b[48;5;19mC\x1b[5mD\x1b[0;38;5;231;48;5;19mE");
}

TEST_F(CellEncoderTest, ShortGapsAreRewrittenLongOnesSkipped) {
  wanted.At(5, 10) = Cell('a', 0x07);
  wanted.At(5, 12) = Cell('b', 0x07);  // one unchanged blank between: rewritten
  wanted.At(5, 40) = Cell('c', 0x07);  // far: a move along the row
  wanted.At(6, 40) = Cell('d', 0x07);  // straight below: a row move
  wanted.At(6, 0) = Cell('e', 0x07);
  // Rewriting the blank before b takes one byte, where ESC [13G would take five. Cells go out from
  // left to right within a row, so e comes before d although it is set later, and d is then
  // reached along the row.
  EXPECT_EQ(Update(), "\x1b[6;11H\x1b[0;38;5;248;48;5;16ma b\x1b[41Gc\x1b[7;1He\x1b[41Gd");
  EXPECT_EQ(Update(), "") << "what was written is remembered";
}

TEST_F(CellEncoderTest, TheLastColumnLeavesTheCursorUnknown) {
  wanted.At(0, 79) = Cell('x', 0x07);
  wanted.At(0, 78) = Cell('w', 0x07);
  wanted.At(1, 0) = Cell('y', 0x07);
  // After a character in the last column a terminal may hold back the wrap, so y is reached by a
  // full address and not by a relative move.
  EXPECT_EQ(Update(), "\x1b[1;79H\x1b[0;38;5;248;48;5;16mwx\x1b[2;1Hy");
}

TEST_F(CellEncoderTest, ACurtainStepWritesItsTwoColumnsWithTwoMovesARow) {
  for (int row = 0; row < 25; ++row)
    for (int column = 0; column < 80; ++column) shown[static_cast<std::size_t>(row * 80 + column)] = Cell('x', 0x1E);
  wanted = CellGrid(80, 25, Cell('x', 0x1E));
  for (int row = 0; row < 25; ++row) {
    wanted.At(row, 19) = Cell(0, 0);
    wanted.At(row, 60) = Cell(0, 0);
  }
  const std::string out = Update();
  // The pen is set once, in the first row; the later rows differ only in their row number. Column
  // 19 counted from zero is column 20 here.
  std::string expected = "\x1b[1;20H\x1b[0;48;5;16m \x1b[61G ";
  for (int row = 2; row <= 25; ++row) expected += "\x1b[" + std::to_string(row) + ";20H \x1b[61G ";
  EXPECT_EQ(out, expected);
}

TEST(CellEncoder, LineDrawingOutsideUtf8) {
  const TerminalCapabilities capabilities = Xterm(ColourDepth::Eight);
  CellEncoder encoder(capabilities, 80);
  CellGrid wanted(3, 1, {});
  wanted.At(0, 0) = {GlyphOf(0xDA, false), PenOf(0x0E, ColourDepth::Eight)};
  wanted.At(0, 1) = {GlyphOf(0xC4, false), PenOf(0x0E, ColourDepth::Eight)};
  wanted.At(0, 2) = {GlyphOf('A', false), PenOf(0x0E, ColourDepth::Eight)};
  // Empty entries stand for cells whose content is unknown, so each of the three is written.
  ShownCells shown(3);
  std::string out;
  encoder.Update(out, shown, wanted);
  // Bright yellow is bold with colour 3 at this depth. The set is switched on once for both box
  // characters and off before the A.
  EXPECT_EQ(out, "\x1b[1;1H\x1b[0;1;33;40m\x1b(0lq\x1b(BA");
  TerminalCapabilities plain = capabilities;
  plain.lineDrawingOn.clear();
  CellEncoder lookalikes(plain, 80);
  out.clear();
  // Forgets what the first encoder wrote; otherwise the cells would match and nothing would go
  // out.
  shown.assign(3, std::nullopt);
  lookalikes.Update(out, shown, wanted);
  EXPECT_EQ(out, "\x1b[1;1H\x1b[0;1;33;40m+-A") << "without the set, ASCII look-alikes";
}

TEST(CellEncoder, DirectColourAndSixteenColours) {
  // Attribute 1Eh at two depths: by value 255,255,85 on 0,0,170, or as bright colour 93 on 44
  // without the bold that eight colours need.
  for (const auto& [depth, sgr] : {std::pair{ColourDepth::Direct, "\x1b[0;38;2;255;255;85;48;2;0;0;170m"},
                                   std::pair{ColourDepth::Sixteen, "\x1b[0;93;44m"}}) {
    const TerminalCapabilities capabilities = Xterm(depth);
    CellEncoder encoder(capabilities, 80);
    CellGrid wanted(1, 1, {GlyphOf('Y', true), PenOf(0x1E, depth)});
    ShownCells shown(1);
    std::string out;
    encoder.Update(out, shown, wanted);
    EXPECT_EQ(out, std::string("\x1b[1;1H") + sgr + "Y");
  }
}

// The closing screen as the shell shows it afterwards: rows 1-22 in full, each cell with
// its colours, the box in the line-drawing set outside UTF-8.
TEST(PrintBack, EveryCellInItsOwnColours) {
  for (const bool utf8 : {true, false}) {
    TextScreenModel screen;
    screen.SelectColours(14, 0);
    screen.PlaceCursor(1, 1);
    screen.Print("\xDA\xC4\xC4\xBF", false);
    screen.SelectColours(7, 0);
    screen.PlaceCursor(7, 18);
    screen.Print("Thanks", false);
    const TerminalCapabilities capabilities = Xterm(ColourDepth::Indexed256);
    const std::string out = PrintBack(TerminalCellsOf(screen.AllCells(), ColourDepth::Indexed256, utf8), 22,
                                      capabilities);
    TerminalReplay terminal(80, 30);
    terminal.Feed(out);
    EXPECT_EQ(terminal.CursorRow(), 23);
    EXPECT_EQ(terminal.CursorColumn(), 1);
    EXPECT_EQ(terminal.Text(1, 1, 4), "\u250C\u2500\u2500\u2510");
    EXPECT_EQ(terminal.At(1, 2).lineDrawing, !utf8);
    EXPECT_EQ(terminal.Text(7, 18, 6), "Thanks");
    // Cells that were never printed to must carry the black too.
    for (int row = 1; row <= 22; ++row)
      for (int column = 1; column <= 80; ++column)
        ASSERT_EQ(terminal.At(row, column).pen.background.index, 16)
            << "row " << row << ", column " << column << " has no black of its own";
    // The colours are reset before the line below, so the closing screen's black does not run on
    // into it.
    EXPECT_EQ(terminal.At(23, 1).pen.background.kind, TerminalColour::Kind::Default);
    EXPECT_EQ(terminal.At(1, 1).pen.foreground.index, 227);
  }
}

}  // namespace
}  // namespace almanor
