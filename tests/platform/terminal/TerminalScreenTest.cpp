// The terminal screen driven on a pseudo-terminal, with the bytes it writes read back.
#include "platform/terminal/TerminalScreen.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <pty.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <cstdlib>
#include <memory>

#include "tests/support/TerminalReplay.h"

namespace almanor {
namespace {

using testing::TerminalReplay;

// The test's side of a terminal: the screen under test writes to and reads from the slave end,
// while the test reads what was written, and sets the size, at the master end.
class PseudoTerminal {
 public:
  PseudoTerminal() {
    winsize size{};
    size.ws_row = ScreenRows;
    size.ws_col = ScreenColumns;
    if (openpty(&master_, &slave_, nullptr, nullptr, &size) != 0) throw std::runtime_error("openpty");
    // Keeps a read on the master from blocking the test when there is nothing to fetch.
    fcntl(master_, F_SETFL, O_NONBLOCK);
    out_ = fdopen(slave_, "w");
    // The input stream gets a duplicate descriptor because fclose closes the one it owns; with a
    // shared one the second fclose would fail or hit a descriptor reused elsewhere.
    in_ = fdopen(dup(slave_), "r");
  }
  ~PseudoTerminal() {
    std::fclose(out_);
    std::fclose(in_);
    close(master_);
  }
  std::FILE* Out() { return out_; }
  std::FILE* In() { return in_; }

  // Everything written to the terminal since the last call.
  std::string Written() {
    std::string all;
    char buffer[4096];
    pollfd fd{master_, POLLIN, 0};
    // Output counts as complete after 50 ms of silence, so even a call that finds nothing takes
    // that long.
    while (poll(&fd, 1, 50) > 0) {
      const ssize_t n = read(master_, buffer, sizeof buffer);
      if (n <= 0) break;
      all.append(buffer, static_cast<std::size_t>(n));
    }
    return all;
  }

  // Changes only what the terminal reports; the tests call Resize on the screen afterwards to make
  // it take notice.
  void SetSize(int columns, int rows) {
    winsize size{};
    size.ws_row = static_cast<unsigned short>(rows);
    size.ws_col = static_cast<unsigned short>(columns);
    ioctl(master_, TIOCSWINSZ, &size);
  }

 private:
  int master_ = -1, slave_ = -1;
  std::FILE* out_ = nullptr;
  std::FILE* in_ = nullptr;
};

// The terminal's type and colours for one case; the environment of the test itself has
// no say.
struct TerminalType {
  // Changes the environment of the whole process, so it has to be constructed before the
  // TerminalScreen that is to see it. COLORTERM is cleared first and set again only if the case
  // asks for it.
  TerminalType(const char* term, const char* colorterm = nullptr) {
    setenv("TERM", term, 1);
    setenv("LC_ALL", "C.UTF-8", 1);
    for (const char* v : {"COLORTERM", "KITTY_WINDOW_ID", "VTE_VERSION", "MLTERM", "XTERM_VERSION"}) unsetenv(v);
    if (colorterm) setenv("COLORTERM", colorterm, 1);
  }
};

// The conversion depends on the colours and character set the screen found for its terminal, so
// the same text gives different cells on different screens.
CellGrid Cells(const TerminalScreen& screen, const TextScreenModel& text) {
  return TerminalCellsOf(text.AllCells(), screen.Colours(), screen.Utf8());
}

// A hidden cursor is passed as the default look, without its shape and position.
CursorLook CursorOf(const TextScreenModel& text) {
  if (!text.CursorVisible()) return {};
  return {true, text.CursorShapeNow(), text.Cursor(), {}};
}

// Each test starts with a box corner and a menu entry already on the terminal and the written
// bytes drained, so what it reads next comes from its own steps.
class TerminalScreenTest : public ::testing::Test {
 protected:
  void SetUp() override {
    screen = std::make_unique<TerminalScreen>(pty.Out(), pty.In());
    text.SetCursorVisible(false);
    text.SelectColours(14, 0);
    text.PlaceCursor(1, 1);
    text.Print("\xDA\xC4\xC4\xBF", false);
    text.SelectColours(7, 0);
    text.PlaceCursor(8, 16);
    text.Print(" 1) State Information ", false);
    Present();
    terminal.Feed(pty.Written());
  }

  void Present() { screen->Present(Cells(*screen, text), CursorOf(text)); }
  // Also replays the bytes into terminal, so tests call it even where they ignore the result;
  // without it the checks on terminal would see the earlier state.
  std::string Written() {
    std::string written = pty.Written();
    terminal.Feed(written);
    return written;
  }

  // Declared in this order so that the environment is set before the screen is made, and the
  // screen is destroyed before the pseudo-terminal whose streams it uses.
  TerminalType type{"xterm-256color"};
  PseudoTerminal pty;
  std::unique_ptr<TerminalScreen> screen;
  TextScreenModel text;
  TerminalReplay terminal{80, 25};
};

TEST_F(TerminalScreenTest, ShowsCodePage437AsUnicode) {
  // SetUp has already shown this text, so without the Resize nothing would have changed and
  // nothing would be written.
  screen->Resize();  // everything afresh
  Present();
  const std::string written = Written();
  EXPECT_NE(written.find("\u250C\u2500\u2500\u2510"), std::string::npos);
  EXPECT_EQ(terminal.Text(8, 17, 20), "1) State Information");
}

TEST_F(TerminalScreenTest, WritesOnlyWhatChanged) {
  Present();
  EXPECT_EQ(Written(), "") << "nothing changed, nothing written";
  text.WriteCell(10, 40, MakeCell('X', 7));
  Present();
  const std::string written = Written();
  EXPECT_EQ(terminal.Text(10, 40, 1), "X");
  EXPECT_LT(written.size(), 32u) << ::testing::PrintToString(written);
  EXPECT_EQ(written.find("State"), std::string::npos);
  text.WriteCell(10, 40, MakeCell(' ', 7));
  // Both cells are blanks on black. The first replaces the X and must be written; the second
  // differs only in its foreground, which a blank does not show, and the limit of 12 bytes leaves
  // no room for it.
  text.WriteCell(10, 41, MakeCell(' ', 0x0E));
  Present();
  EXPECT_LT(Written().size(), 12u) << "a blank whose foreground changes is not rewritten";
}

TEST_F(TerminalScreenTest, CursorFollowsTheProgram) {
  text.PlaceCursor(6, 67);
  text.SetCursorVisible(true);
  Present();
  Written();
  EXPECT_TRUE(terminal.CursorVisible());
  EXPECT_EQ(terminal.CursorRow(), 6);
  EXPECT_EQ(terminal.CursorColumn(), 67);
  // The replay collects every style it is sent: 3 is the underline, and the 1 for the block is
  // added behind it below.
  EXPECT_EQ(terminal.CursorStyles(), std::vector<int>{3}) << "an underline cursor";
  text.SetCursorShape(CursorShape::Block);
  Present();
  Written();
  EXPECT_EQ(terminal.CursorStyles(), (std::vector<int>{3, 1})) << "a block cursor";
  text.SetCursorVisible(false);
  Present();
  Written();
  EXPECT_FALSE(terminal.CursorVisible());
}

TEST_F(TerminalScreenTest, SmallTerminalShowsTheNoticeThenTheScreenAgain) {
  pty.SetSize(70, 20);
  screen->Resize();
  ASSERT_TRUE(screen->TooSmall());
  screen->ShowNotice();
  // The replay takes the new size before the bytes are fed to it, so the notice is laid out on 70
  // columns.
  terminal.Resize(70, 20);
  // Counted before Written replays the notice, so that the difference is the notice's own
  // clearing.
  const int clearsBefore = terminal.Clears();
  Written();
  // The message has 62 characters, and eight blanks fill the row to 70.
  EXPECT_EQ(terminal.Row(1), "Almanor needs a terminal of 80\u00D725 or larger; this one is 70\u00D720        ");
  EXPECT_EQ(terminal.Clears(), clearsBefore + 1) << "the whole terminal cleared first";
  EXPECT_EQ(terminal.RowShowing("State"), 0);
  pty.SetSize(80, 25);
  screen->Resize();
  terminal.Resize(80, 25);
  ASSERT_FALSE(screen->TooSmall());
  Present();
  Written();
  EXPECT_EQ(terminal.Text(8, 17, 20), "1) State Information");
  EXPECT_EQ(terminal.RowShowing("Almanor needs"), 0);
}

TEST_F(TerminalScreenTest, FinishPrintsTheScreenBackAfterTheAlternateScreen) {
  // The cursor's row decides how much is printed back: with the cursor in row 3, rows 1 and 2 are,
  // and the shell's side of the screen begins at row 3.
  text.PlaceCursor(3, 1);
  screen->Finish(Cells(*screen, text), {true, CursorShape::Underline, text.Cursor(), {}});
  Written();
  EXPECT_FALSE(terminal.AlternateScreen());
  EXPECT_EQ(terminal.Text(1, 1, 4), "\u250C\u2500\u2500\u2510");
  // Row 2 is empty in the text, yet its last column must carry the PC's black, which shows that
  // blanks are printed too.
  EXPECT_EQ(terminal.At(2, 80).pen.background.index, 16) << "row 2 printed in full";
  EXPECT_EQ(terminal.At(3, 1).pen.background.kind, TerminalColour::Kind::Default) << "rows 1 and 2 only";
  EXPECT_EQ(terminal.CursorRow(), 3);
}

// The PC's colours: by value where the terminal takes any colour, as the nearest fixed
// entries on 256 colours, and the terminal's own eight with bold for bright.
TEST(TerminalScreenColours, PcColoursForEachKindOfTerminal) {
  // On 256 colours grey 170 becomes entry 248, which is 168 in each component, and white and black
  // become 231 and 16. On eight colours grey and white share entry 7, and only bold tells them
  // apart.
  const struct {
    const char* term;
    const char* colorterm;
    TerminalColour grey, white, black;
    bool whiteBold;
  } cases[] = {
      {"xterm-256color", "truecolor", {TerminalColour::Kind::Direct, 0, {170, 170, 170}},
       {TerminalColour::Kind::Direct, 0, {255, 255, 255}}, {TerminalColour::Kind::Direct, 0, {0, 0, 0}}, false},
      {"xterm-direct", nullptr, {TerminalColour::Kind::Direct, 0, {170, 170, 170}},
       {TerminalColour::Kind::Direct, 0, {255, 255, 255}}, {TerminalColour::Kind::Direct, 0, {0, 0, 0}}, false},
      {"xterm-256color", nullptr, {TerminalColour::Kind::Indexed, 248, {}}, {TerminalColour::Kind::Indexed, 231, {}},
       {TerminalColour::Kind::Indexed, 16, {}}, false},
      {"xterm", nullptr, {TerminalColour::Kind::Indexed, 7, {}}, {TerminalColour::Kind::Indexed, 7, {}},
       {TerminalColour::Kind::Indexed, 0, {}}, true},
  };
  for (const auto& c : cases) {
    // Comes before the screen, which works out its colours from these variables.
    TerminalType type(c.term, c.colorterm);
    PseudoTerminal pty;
    TerminalScreen screen(pty.Out(), pty.In());
    TextScreenModel text;
    text.SetCursorVisible(false);
    text.SelectColours(7, 0);
    text.PlaceCursor(8, 16);
    text.Print("wording", false);
    text.SelectColours(15, 0);
    // Printing goes on where "wording" ended: seven letters from column 16 put the N in column 23,
    // where white is checked.
    text.Print("Name", false);
    screen.Present(Cells(screen, text), {});
    TerminalReplay terminal(80, 25);
    terminal.Feed(pty.Written());
    SCOPED_TRACE(c.term + std::string(" ") + (c.colorterm ? c.colorterm : ""));
    EXPECT_EQ(terminal.At(8, 16).pen.foreground, c.grey);
    EXPECT_EQ(terminal.At(8, 16).pen.background, c.black);
    EXPECT_EQ(terminal.At(8, 23).pen.foreground, c.white);
    EXPECT_EQ(terminal.At(8, 23).pen.bold, c.whiteBold);
    EXPECT_EQ(terminal.At(25, 80).pen.background, c.black) << "cleared in the PC's black";
  }
}

// DECSCUSR where terminfo has it, and for the terminals known to take it whatever their
// terminfo and TERM say.
TEST(TerminalScreenCursor, ShapeWhereTheTerminalTakesIt) {
  // The same name appears with different kinds, such as mlterm and screen, to show that a known
  // kind can add the cursor shapes its terminfo entry lacks.
  const struct {
    const char* term;
    TerminalKind kind;
    bool shapes;
  } cases[] = {
      {"xterm-256color", TerminalKind::Unknown, true}, {"xterm-direct", TerminalKind::Unknown, true},
      {"mlterm", TerminalKind::Unknown, false},        {"mlterm", TerminalKind::Mlterm, true},
      {"rxvt-unicode-256color", TerminalKind::Rxvt, true}, {"st-256color", TerminalKind::St, true},
      {"screen", TerminalKind::Screen, false},         {"screen", TerminalKind::Vte, true},
      {"xterm", TerminalKind::Kitty, true},            {"linux", TerminalKind::Unknown, false},
  };
  for (const auto& c : cases) {
    TerminalType type(c.term);
    PseudoTerminal pty;
    std::string written;
    {
      TerminalScreen screen(pty.Out(), pty.In());
      // Comes before the first Present, so that the block shape is already sent, or held back,
      // according to the kind.
      screen.AdoptIdentity(c.kind, {});
      TextScreenModel text;
      text.PlaceCursor(6, 67);
      text.SetCursorShape(CursorShape::Block);
      screen.Present(Cells(screen, text), CursorOf(text));
      written = pty.Written();
      screen.Finish(Cells(screen, text), CursorOf(text));
      written += pty.Written();
    }
    TerminalReplay terminal(80, 25);
    terminal.Feed(written);
    SCOPED_TRACE(c.term + std::string(" as kind ") + std::to_string(static_cast<int>(c.kind)));
    // A terminal that does not take shapes must be sent none at all, neither while running nor at
    // the end.
    if (!c.shapes) {
      EXPECT_TRUE(terminal.CursorStyles().empty());
      continue;
    }
    // Stops the test here if nothing was sent, since front and back need at least one entry.
    ASSERT_FALSE(terminal.CursorStyles().empty());
    EXPECT_EQ(terminal.CursorStyles().front(), 1) << "a block cursor";
    EXPECT_NE(terminal.CursorStyles().back(), 1) << "the terminal's own cursor at the end";
  }
}

}  // namespace
}  // namespace almanor
