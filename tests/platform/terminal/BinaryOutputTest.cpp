// What the program binary writes to its terminal, recorded on a pseudo-terminal and
// replayed into cells: the pictures' colours, the PC's colours, the closing screen printed
// back, and the size notice over a picture. What a real emulator then shows of a sixel or
// kitty image is not checked here: the bytes are what such a terminal is given.
#include <gtest/gtest.h>

#include "tests/support/AnsweredRun.h"

namespace almanor {
namespace {

using namespace std::chrono_literals;
using testing::AnsweredRun;
using testing::AnsweringTerminal;
using testing::PtyProgram;
using testing::TerminalReplay;

constexpr auto StepLimit = 30s;
constexpr std::string_view F1 = "\x1bOP";
constexpr std::string_view KittyDelete = "\x1b_Ga=d\x1b\\";

// The program on a terminal that answers nothing, as a pseudo-terminal does.
AnsweringTerminal Silent(PtyProgram::Variables variables) { return {"a pseudo-terminal", std::move(variables)}; }

TEST(BinaryOutput, SixelPictureInItsOwnPaletteOnAnEightColourTerminal) {
  const AnsweringTerminal pty = Silent({{"TERM", "xterm"}, {"ALMANOR_GRAPHICS", "sixel"}});
  AnsweredRun run(pty);
  ASSERT_TRUE(run.ToCalifornia());
  run.program->Send(F1);
  ASSERT_TRUE(run.Until([&] { return !run.screen.Sixels().empty(); })) << run.Screen();
  const std::string sixel = run.screen.Sixels().back();
  // The sea #1C3461 and the neighbouring land #7D8A79 in whole percent, not greys.
  EXPECT_NE(sixel.find(";2;10;20;38#"), std::string::npos) << sixel.substr(0, 300);
  EXPECT_NE(sixel.find(";2;49;54;47#"), std::string::npos) << sixel.substr(0, 300);
}

TEST(BinaryOutput, PcColoursByValueOnADirectColourTerminal) {
  const AnsweringTerminal pty = Silent({{"TERM", "xterm-256color"}, {"COLORTERM", "truecolor"}});
  AnsweredRun run(pty);
  ASSERT_TRUE(run.Shows("Use Number or Cursor Keys"));
  const TerminalReplay& terminal = run.screen;
  const int row = terminal.RowShowing("2) State Names");
  ASSERT_NE(row, 0);
  EXPECT_EQ(terminal.At(row, 18).pen.foreground, (TerminalColour{TerminalColour::Kind::Direct, 0, {170, 170, 170}}));
  EXPECT_EQ(terminal.At(row, 18).pen.background, (TerminalColour{TerminalColour::Kind::Direct, 0, {0, 0, 0}}));
  EXPECT_EQ(terminal.At(1, 1).pen.foreground, (TerminalColour{TerminalColour::Kind::Direct, 0, {255, 255, 85}}));
  EXPECT_EQ(terminal.At(2, 32).pen.foreground, (TerminalColour{TerminalColour::Kind::Direct, 0, {255, 255, 255}}));
}

TEST(BinaryOutput, PcColoursAsFixedEntriesOnA256ColourTerminal) {
  const AnsweringTerminal pty = Silent({{"TERM", "xterm-256color"}});
  AnsweredRun run(pty);
  ASSERT_TRUE(run.Shows("Use Number or Cursor Keys"));
  const TerminalReplay& terminal = run.screen;
  const int row = terminal.RowShowing("2) State Names");
  ASSERT_NE(row, 0);
  EXPECT_EQ(terminal.At(row, 18).pen.foreground.index, 248);
  EXPECT_EQ(terminal.At(row, 18).pen.background.index, 16);
  EXPECT_EQ(terminal.At(1, 1).pen.foreground.index, 227);
  EXPECT_EQ(terminal.At(2, 32).pen.foreground.index, 231);
}

// After the end the shell's screen shows rows 1-22 of the closing screen, black on every
// cell whatever the terminal's own background, and outside UTF-8 the box is drawn with
// the line-drawing set as the running screen drew it.
TEST(BinaryOutput, ClosingScreenPrintedBackInItsOwnColours) {
  for (const char* lang : {"C.UTF-8", "C"}) {
    SCOPED_TRACE(lang);
    const AnsweringTerminal pty = Silent({{"TERM", "xterm-256color"}, {"LANG", lang}});
    AnsweredRun run(pty);
    ASSERT_TRUE(run.Shows("Use Number or Cursor Keys"));
    run.program->Send("6\r");
    ASSERT_EQ(run.program->Wait(StepLimit), 0);
    run.Replay();
    const TerminalReplay& terminal = run.screen;
    ASSERT_FALSE(terminal.AlternateScreen());
    EXPECT_NE(terminal.Row(7).find("Thanks for supporting the Almanor"), std::string::npos) << run.Screen();
    EXPECT_EQ(terminal.Text(1, 1, 1), "\u250C");
    EXPECT_EQ(terminal.At(1, 2).lineDrawing, std::string_view(lang) == "C");
    for (int r = 1; r <= 22; ++r)
      for (int c = 1; c <= 80; ++c)
        ASSERT_EQ(terminal.At(r, c).pen.background, (TerminalColour{TerminalColour::Kind::Indexed, 16, {}}))
            << "row " << r << ", column " << c << "\n" << run.Screen();
    EXPECT_EQ(terminal.CursorRow(), 23);
  }
}

// A terminal made too small while a map shows: the picture goes (a kitty image deleted, a
// sixel image cleared with the whole terminal) before the notice, and comes back when the
// size allows.
TEST(BinaryOutput, SizeNoticeRemovesThePictureFirst) {
  for (const char* graphics : {"kitty", "sixel"}) {
    SCOPED_TRACE(graphics);
    const AnsweringTerminal pty = Silent({{"TERM", "xterm-256color"}, {"ALMANOR_GRAPHICS", graphics}});
    AnsweredRun run(pty);
    ASSERT_TRUE(run.ToCalifornia());
    const TerminalReplay& terminal = run.screen;
    PtyProgram& program = *run.program;
    program.Send(F1);
    const bool kitty = std::string_view(graphics) == "kitty";
    auto images = [&] { return kitty ? terminal.KittyImages() : terminal.Sixels().size(); };
    ASSERT_TRUE(run.Until([&] { return images() > 0; }));
    program.ReadUntilQuiet(200ms, StepLimit);
    run.Replay();
    const std::size_t shown = images();
    const std::size_t before = program.Output().size();
    run.Resize(60, 20);
    ASSERT_TRUE(run.Shows("Almanor needs a terminal of 80\u00D725 or larger; this one is"));
    const std::string_view after = std::string_view(program.Output()).substr(before);
    const std::size_t notice = after.find("Almanor needs");
    const std::size_t clear = after.rfind("\x1b[H\x1b[2J", notice);
    ASSERT_NE(clear, std::string_view::npos) << "the whole terminal is cleared before the notice";
    if (kitty) {
      EXPECT_LT(after.find(KittyDelete), clear) << "the image is deleted before the notice";
    }
    EXPECT_EQ(images(), shown) << "no picture over the notice";
    run.Resize(80, 25);
    ASSERT_TRUE(run.Until([&] { return images() > shown; })) << "the picture is drawn again";
    EXPECT_FALSE(terminal.Shows("Almanor needs"));
  }
}

}  // namespace
}  // namespace almanor
