// The program binary on a pseudo-terminal that answers the program's questions as each
// real terminal does (the answers are the ones those terminals gave), replayed into cells:
// the first menu with entry 1 highlighted in the colours the terminal really shows, the
// keypad and Alt modes on for the run and off at every kind of end, Alt keys asked through
// a multiplexer, the hidden cursor where a screen reader should read, a stand-in terminfo
// entry, pictures black to the edges, and a long paste that ends at once.
#include <glib.h>
#include <gtest/gtest.h>
#include <signal.h>

#include <fstream>
#include <map>

#include "tests/support/AnsweredRun.h"

namespace almanor {
namespace {

using namespace std::chrono_literals;
using testing::AnsweredRun;
using testing::AnsweringTerminal;
using testing::Answers;
using testing::PtyProgram;
using testing::TerminalReplay;

constexpr auto StepLimit = 30s;
constexpr std::string_view MenuHelp = "Use Number or Cursor Keys";

// The questions as the program asks them.
constexpr std::string_view PrimaryAttributes = "\x1b[c";
constexpr std::string_view SecondaryAttributes = "\x1b[>c";
constexpr std::string_view Version = "\x1b[>0q";
constexpr std::string_view EscapeAltMode = "\x1b[?1036$p";
constexpr std::string_view DirectColourCapability = "\x1bP+q524742\x1b\\";
constexpr std::string_view ColoursCapability = "\x1bP+q436f\x1b\\";
constexpr std::string_view RenditionRead = "\x1bP$qm\x1b\\";
// xterm's terminfo: keypad transmit on and off.
constexpr std::string_view KeypadOn = "\x1b[?1h\x1b=";
constexpr std::string_view KeypadOff = "\x1b[?1l\x1b>";
constexpr std::string_view EscapeAltOn = "\x1b[?1036s\x1b[?1036h";
constexpr std::string_view EscapeAltRestore = "\x1b[?1036r";

// The answers of xterm 379 in its default (VT420) identity.
const Answers Xterm = {
    {PrimaryAttributes, "\x1b[?64;1;2;6;9;15;16;17;18;21;22;28c"},
    {SecondaryAttributes, "\x1b[>41;379;0c"},
    {Version, "\x1bP>|XTerm(379)\x1b\\"},
    {EscapeAltMode, "\x1b[?1036;1$y"},
    {RenditionRead, "\x1bP1$r0;38:2::1:2:3m\x1b\\"},
};

Answers XtermAs(std::string primary, std::string secondary) {
  Answers answers = Xterm;
  answers[PrimaryAttributes] = std::move(primary);
  answers[SecondaryAttributes] = std::move(secondary);
  return answers;
}

const AnsweringTerminal Terminals[] = {
    {"xterm", {{"TERM", "xterm"}, {"XTERM_VERSION", "XTerm(379)"}}, Xterm},
    {"xterm 256-colour", {{"TERM", "xterm-256color"}, {"XTERM_VERSION", "XTerm(379)"}}, Xterm},
    {"xterm vt340", {{"TERM", "xterm"}}, XtermAs("\x1b[?63;1;2;4;6;9;15;16;22;28c", "\x1b[>19;379;0c")},
    {"kitty over ssh", {{"TERM", "xterm-kitty"}},
     {{PrimaryAttributes, "\x1b[?62;c"},
      {SecondaryAttributes, "\x1b[>1;4000;26c"},
      {Version, "\x1bP>|kitty(0.26.5)\x1b\\"},
      {EscapeAltMode, "\x1b[?1036;0$y"},
      {DirectColourCapability, "\x1bP0+r524742\x1b\\"},
      {ColoursCapability, "\x1bP1+r436f=323536\x1b\\"},
      {RenditionRead, "\x1bP1$r38:2:1:2:3m\x1b\\"}}},
    {"mlterm", {{"TERM", "mlterm"}},
     {{PrimaryAttributes, "\x1b[?63;1;2;3;4;6;7;15;18;22;29c"},
      {SecondaryAttributes, "\x1b[>24;279;0c"},
      {EscapeAltMode, "\x1b[?1036;1$y"},
      {DirectColourCapability, "\x1bP0+r\x1b\\"},
      {ColoursCapability, "\x1bP1+r436f=323536\x1b\\"},
      {RenditionRead, "\x1bP1$r0;38;5;16m\x1b\\"}}},
    {"rxvt-unicode", {{"TERM", "rxvt-unicode-256color"}},
     {{PrimaryAttributes, "\x1b[?1;2c"}, {SecondaryAttributes, "\x1b[>85;95;0c"}, {EscapeAltMode, "\x1b[?1036;0$y"}}},
    {"alacritty over ssh", {{"TERM", "xterm-256color"}},
     {{PrimaryAttributes, "\x1b[?6c"}, {SecondaryAttributes, "\x1b[>0;1700;1c"}}},
    {"st", {{"TERM", "st-256color"}}, {{PrimaryAttributes, "\x1b[?6c"}}},
    {"VTE", {{"TERM", "xterm-256color"}},
     {{PrimaryAttributes, "\x1b[?65;1;9c"},
      {SecondaryAttributes, "\x1b[>65;7006;1c"},
      {EscapeAltMode, "\x1b[?1036;1$y"},
      {RenditionRead, "\x1bP0$r\x1b\\"}}},
    {"konsole", {{"TERM", "xterm-256color"}},
     {{PrimaryAttributes, "\x1b[?62;1;4c"},
      {SecondaryAttributes, "\x1b[>1;115;0c"},
      {Version, "\x1bP>|Konsole 22.12.3\x1b\\"}}},
    {"tmux in xterm", {{"TERM", "screen"}},
     {{PrimaryAttributes, "\x1b[?1;2c"}, {SecondaryAttributes, "\x1b[>84;0;0c"}, {Version, "\x1bP>|tmux 3.3a\x1b\\"}},
     AnsweringTerminal::Through::Tmux, Xterm},
    {"screen in xterm", {{"TERM", "screen"}},
     {{PrimaryAttributes, "\x1b[?1;2c"}, {SecondaryAttributes, "\x1b[>83;40900;0c"}},
     AnsweringTerminal::Through::Screen, Xterm},
    {"xterm over a slow link", {{"TERM", "xterm"}}, Xterm, AnsweringTerminal::Through::Nothing, {}, 400ms},
    {"a terminal that answers nothing", {{"TERM", "xterm"}}, {}},
};

const AnsweringTerminal& Named(std::string_view name) {
  for (const AnsweringTerminal& terminal : Terminals)
    if (terminal.name == name) return terminal;
  throw std::logic_error("no such terminal");
}

TerminalColour Direct(std::uint8_t r, std::uint8_t g, std::uint8_t b) {
  return {TerminalColour::Kind::Direct, 0, {r, g, b}};
}
TerminalColour Indexed(std::uint8_t index) { return {TerminalColour::Kind::Indexed, index, {}}; }

constexpr int HighlightRow = 8, SecondEntryRow = 9, EntryColumn = 17;

// Whatever the terminal answers, however late: the menu opens on entry 1, in the PC's
// light grey as the terminal really can show it.
TEST(AnsweringTerminal, FirstMenuHighlightsEntryOneInTheColoursTheTerminalShows) {
  const std::map<std::string_view, TerminalColour> grey = {
      {"xterm", Direct(170, 170, 170)},          {"xterm 256-colour", Direct(170, 170, 170)},
      {"xterm vt340", Direct(170, 170, 170)},    {"kitty over ssh", Direct(170, 170, 170)},
      {"mlterm", Indexed(248)},                  {"rxvt-unicode", Indexed(248)},
      {"alacritty over ssh", Direct(170, 170, 170)}, {"st", Indexed(248)},
      {"VTE", Direct(170, 170, 170)},            {"konsole", Direct(170, 170, 170)},
      {"tmux in xterm", Direct(170, 170, 170)},  {"screen in xterm", Indexed(248)},
      {"xterm over a slow link", Indexed(7)},    {"a terminal that answers nothing", Indexed(7)},
  };
  for (const AnsweringTerminal& terminal : Terminals) {
    SCOPED_TRACE(terminal.name);
    AnsweredRun run(terminal);
    ASSERT_TRUE(run.Shows(MenuHelp));
    run.Settle();
    const TerminalReplay& screen = run.screen;
    EXPECT_EQ(screen.At(HighlightRow, EntryColumn).pen.background, grey.at(terminal.name)) << run.Screen();
    EXPECT_EQ(screen.At(SecondEntryRow, EntryColumn).pen.foreground, grey.at(terminal.name)) << run.Screen();
    EXPECT_NE(screen.At(SecondEntryRow, EntryColumn).pen.background, grey.at(terminal.name)) << run.Screen();
    EXPECT_EQ(screen.Row(7).find_first_not_of(' '), std::string::npos) << "nothing typed: " << run.Screen();
    EXPECT_EQ(screen.Text(25, 1, 20), std::string(20, ' ')) << run.Screen();
  }
}

// The terminals that take DECSCUSR get it by what they answered, whatever their terminfo
// (here one without it).
TEST(AnsweringTerminal, CursorShapesWhereTheTerminalTakesThem) {
  for (const char* name : {"rxvt-unicode", "st", "mlterm", "a terminal that answers nothing"}) {
    SCOPED_TRACE(name);
    AnsweredRun run(Named(name), {{"TERM", "screen"}});
    ASSERT_TRUE(run.Shows(MenuHelp));
    run.program->Send("1\r");
    ASSERT_TRUE(run.Shows("Enter State abbreviation"));
    run.Settle();
    EXPECT_EQ(run.screen.CursorStyles().empty(), std::string_view(name) == "a terminal that answers nothing");
  }
}

// Whether the process is stopped, as a shell learns before it continues a job.
bool Stopped(pid_t pid) {
  std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
  std::string line;
  std::getline(stat, line);
  const std::size_t name = line.rfind(')');
  return name != std::string::npos && name + 2 < line.size() && line[name + 2] == 'T';
}

// Keypad transmit mode and ESC-prefixed Alt are on while the program runs and off
// however it ends: Quit, a signal, Ctrl+C, a crash, a suspend (and back on after it).
TEST(AnsweringTerminal, KeypadAndAltModesAreOnForTheRunAndOffAtEveryEnd) {
  auto onThenOff = [](std::string_view output) {
    const std::size_t on = output.rfind(KeypadOn);
    const std::size_t off = output.rfind(KeypadOff);
    return on != std::string_view::npos && off != std::string_view::npos && on < off &&
           output.rfind(EscapeAltOn) < output.rfind(EscapeAltRestore) && output.rfind(EscapeAltRestore) != std::string_view::npos;
  };
  const struct {
    const char* end;
    std::function<void(PtyProgram&)> make;
  } ends[] = {
      {"quit", [](PtyProgram& p) { p.Send("6\r"); }},
      {"SIGTERM", [](PtyProgram& p) { kill(p.Pid(), SIGTERM); }},
      {"SIGHUP", [](PtyProgram& p) { kill(p.Pid(), SIGHUP); }},
      {"Ctrl+C", [](PtyProgram& p) { p.Send("\x03"); }},
      {"SIGSEGV", [](PtyProgram& p) { kill(p.Pid(), SIGSEGV); }},
  };
  for (const auto& end : ends) {
    SCOPED_TRACE(end.end);
    AnsweredRun run(Named("xterm"));
    ASSERT_TRUE(run.Shows(MenuHelp));
    EXPECT_NE(run.Output().find(KeypadOn), std::string_view::npos);
    end.make(*run.program);
    ASSERT_TRUE(run.program->Wait(StepLimit));
    EXPECT_TRUE(onThenOff(run.Output())) << "the modes were left on";
  }
  // Ctrl+Z: off while stopped, on again once continued.
  AnsweredRun run(Named("xterm"));
  ASSERT_TRUE(run.Shows(MenuHelp));
  const std::size_t before = run.Output().size();
  run.program->Send("\x1a");
  ASSERT_TRUE(run.Until([&] {
    const std::size_t off = run.Output().rfind(KeypadOff), restore = run.Output().rfind(EscapeAltRestore);
    return off != std::string_view::npos && off >= before && restore != std::string_view::npos && restore >= before &&
           Stopped(run.program->Pid());
  })) << "the modes off while stopped";
  kill(run.program->Pid(), SIGCONT);
  ASSERT_TRUE(run.Until([&] { return run.Output().rfind(KeypadOn) > run.Output().rfind(KeypadOff); }))
      << "keypad transmit mode back after the suspend";
  run.program->Send("6\r");
  ASSERT_EQ(run.program->Wait(StepLimit), 0);
  EXPECT_TRUE(onThenOff(run.Output()));
}

constexpr std::string_view AltNotice = "For the Alt keys, turn on xterm's metaSendsEscape";

// Inside a multiplexer the terminal behind it is asked for ESC-prefixed Alt through it, and
// the request is taken back at the end; where it does not get through, the status row says
// how to set it, until the next key.
TEST(AnsweringTerminal, AltIsAskedOfTheTerminalBehindAMultiplexer) {
  const struct {
    const char* terminal;
    AnsweringTerminal::Through through;
    std::string_view wrappedOn, wrappedRestore;
  } cases[] = {
      {"tmux in xterm", AnsweringTerminal::Through::Tmux, "\x1bPtmux;\x1b\x1b[?1036s\x1b\x1b[?1036h",
       "\x1bPtmux;\x1b\x1b[?1036r\x1b\\"},
      {"screen in xterm", AnsweringTerminal::Through::Screen, "\x1bP\x1b[?1036s\x1b[?1036h", "\x1bP\x1b[?1036r\x1b\\"},
      {"tmux in xterm", AnsweringTerminal::Through::Nothing, "\x1bPtmux;\x1b\x1b[?1036s\x1b\x1b[?1036h",
       "\x1bPtmux;\x1b\x1b[?1036r\x1b\\"},
  };
  for (const auto& c : cases) {
    AnsweringTerminal terminal = Named(c.terminal);
    terminal.through = c.through;
    SCOPED_TRACE(std::string(c.terminal) + (c.through == AnsweringTerminal::Through::Nothing ? ", no passthrough" : ""));
    AnsweredRun run(terminal);
    ASSERT_TRUE(run.Shows(MenuHelp));
    EXPECT_NE(run.Output().find(c.wrappedOn), std::string_view::npos);
    const bool passes = c.through != AnsweringTerminal::Through::Nothing;
    EXPECT_EQ(run.Until([&] { return run.screen.Shows(AltNotice); }, 2500ms), !passes) << run.Screen();
    if (!passes) {
      run.program->Send("\x1b[B");
      ASSERT_TRUE(run.Until([&] { return !run.screen.Shows(AltNotice); })) << "the next key dismisses it";
    }
    run.program->Send("6\r");
    ASSERT_EQ(run.program->Wait(StepLimit), 0);
    EXPECT_GT(run.Output().rfind(c.wrappedRestore), run.Output().rfind(c.wrappedOn));
  }
}

// A screen reader follows the terminal's cursor: while the program's is hidden, it waits at
// the highlighted entry, then at the question that waits for an answer.
TEST(AnsweringTerminal, TheHiddenCursorWaitsWhereAScreenReaderShouldRead) {
  AnsweredRun run(Named("xterm"));
  auto cursorAt = [&](int row, int column) {
    return run.Until([&] {
      return !run.screen.CursorVisible() && run.screen.CursorRow() == row && run.screen.CursorColumn() == column;
    });
  };
  ASSERT_TRUE(run.Shows(MenuHelp));
  EXPECT_TRUE(cursorAt(HighlightRow, 16)) << run.screen.CursorRow() << "," << run.screen.CursorColumn();
  run.program->Send("\x1b[B");
  EXPECT_TRUE(cursorAt(SecondEntryRow, 16)) << run.screen.CursorRow() << "," << run.screen.CursorColumn();
  run.program->Send("\r");
  ASSERT_TRUE(run.Shows("Print this Screen (Y/N)?"));
  EXPECT_TRUE(cursorAt(24, 16)) << run.screen.CursorRow() << "," << run.screen.CursorColumn();
}

// A TERM whose terminfo entry is missing here, of a known family: the family's nearest
// entry drives the terminal, and the status row says so until the next key.
TEST(AnsweringTerminal, AMissingTerminfoEntryOfAKnownFamilyHasAStandIn) {
  const struct {
    const char* term;
    const char* standIn;
  } cases[] = {{"xterm-nosuchthing", "xterm-256color"}, {"tmux-nosuchthing", "tmux-256color"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.term);
    AnsweredRun run(Named("a terminal that answers nothing"), {{"TERM", c.term}});
    const std::string notice = std::string("No terminfo entry for ") + c.term + " here: shown as " + c.standIn;
    ASSERT_TRUE(run.Shows(MenuHelp));
    ASSERT_TRUE(run.Shows(notice));
    EXPECT_EQ(run.screen.At(HighlightRow, EntryColumn).pen.background, Indexed(248));
    run.program->Send("\x1b[B");
    ASSERT_TRUE(run.Until([&] { return !run.screen.Shows(notice); }));
  }
}

// The PNG of the last kitty image: its chunks joined and decoded.
std::string LastKittyPng(const TerminalReplay& terminal) {
  const auto& commands = terminal.ProgramCommands();
  std::string base64;
  for (const std::string& command : commands) {
    if (command.starts_with("Ga=T")) base64.clear();
    base64 += command.substr(command.find(';') + 1);
  }
  gsize length = 0;
  guchar* bytes = g_base64_decode(base64.c_str(), &length);
  std::string png(reinterpret_cast<const char*>(bytes), length);
  g_free(bytes);
  return png;
}

std::uint32_t BigEndian(std::string_view bytes, std::size_t at) {
  std::uint32_t value = 0;
  for (std::size_t i = 0; i < 4; ++i) value = value << 8 | static_cast<std::uint8_t>(bytes[at + i]);
  return value;
}

// Around a kitty or sixel picture every cell is the PC's black, whatever the terminal's
// background (kitty's terminfo has no background erase); the kitty picture comes at the
// pixels of the cells it covers, 64x24 cells of 9x18 in a 720x450 terminal.
TEST(AnsweringTerminal, PicturesAreBlackToTheEdgesAndKittysAtTheCellsPixels) {
  for (const char* name : {"kitty over ssh", "xterm vt340"}) {
    SCOPED_TRACE(name);
    const bool kitty = std::string_view(name).starts_with("kitty");
    AnsweredRun run(Named(name), {}, 720, 450);
    ASSERT_TRUE(run.ToCalifornia());
    run.program->Send("\x1bOP");
    const TerminalReplay& screen = run.screen;
    auto pictures = [&] { return kitty ? screen.KittyImages() : screen.Sixels().size(); };
    ASSERT_TRUE(run.Until([&] { return pictures() > 0; })) << run.Screen();
    run.Settle();
    for (int row = 1; row <= 25; ++row)
      for (int column = 1; column <= 80; ++column)
        ASSERT_EQ(screen.At(row, column).pen.background, Direct(0, 0, 0)) << "row " << row << ", column " << column;
    if (!kitty) continue;
    const std::string& first = *std::find_if(screen.ProgramCommands().rbegin(), screen.ProgramCommands().rend(),
                                             [](const std::string& c) { return c.starts_with("Ga=T"); });
    EXPECT_NE(first.find(",c=64,r=24,"), std::string::npos) << first.substr(0, 60);
    const std::string png = LastKittyPng(screen);
    ASSERT_GT(png.size(), 26u);
    EXPECT_EQ(png.substr(1, 3), "PNG");
    EXPECT_EQ(BigEndian(png, 16), 576u) << "width";
    EXPECT_EQ(BigEndian(png, 20), 432u) << "height";
    EXPECT_EQ(png[25], 2) << "RGB";
  }
}

// A megabyte pasted at the menu (between bracketed-paste markers) is over as soon as it has
// been read: fifteen keys wait, the rest are lost, and the menu answers the next key
// within a second.
TEST(AnsweringTerminal, AMegabytePasteAtTheMenuEndsAtOnce) {
  AnsweredRun run(Named("xterm"));
  ASSERT_TRUE(run.Shows(MenuHelp));
  std::string paste = "\x1b[200~";
  while (paste.size() < (1 << 20)) paste += "Almanor pastes letters and spaces only ";
  paste += "\x1b[201~";
  ASSERT_TRUE(run.program->Paste(paste, StepLimit));
  const auto pasted = std::chrono::steady_clock::now();
  auto thirdHighlighted = [&] { return run.screen.At(HighlightRow + 2, EntryColumn).pen.background == Direct(170, 170, 170); };
  while (!thirdHighlighted() && std::chrono::steady_clock::now() - pasted < 1s) {
    run.program->Send("3");
    run.Until(thirdHighlighted, 100ms);
  }
  EXPECT_TRUE(thirdHighlighted()) << "the menu did not answer within a second of the paste\n" << run.Screen();
  EXPECT_EQ(run.screen.Row(7).find_first_not_of(' '), std::string::npos) << run.Screen();
}

}  // namespace
}  // namespace almanor
