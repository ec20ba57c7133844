// A platform notice in a real terminal session: over the status row until the next key,
// which still reaches the program, and then the status row as the program drew it.
#include <gtest/gtest.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>

#include "platform/headless/HeadlessPlatform.h"
#include "platform/terminal/TerminalPlatform.h"
#include "tests/support/TerminalReplay.h"

namespace almanor {
namespace {

using testing::TerminalReplay;

constexpr char NoticeText[] = "Print job 2 (screen print) could not be kept: no space left";

// The session under test, in a child process whose terminal is the pseudo-terminal; it
// ends, at a second key, with the character of the first as its status.
[[noreturn]] void RunSession() {
  setenv("TERM", "xterm-256color", 1);
  setenv("LC_ALL", "C.UTF-8", 1);
  unsetenv("COLORTERM");
  PollPacing pacing;
  VirtualClock clock(pacing);
  LoggingSpeaker speaker(clock);
  LoggingPrinter printer;
  StatusNotice notice;
  int status = 0;
  {
    TickMoment ticks;
    TerminalPlatform terminal(printer, speaker, notice, ticks);
    TextConsole& console = terminal.Services().console;
    console.SetCursorVisible(false);
    console.SelectColours(0, 7);
    console.PlaceCursor(25, 71);
    console.Print(" CAP ", false);
    notice.Post(NoticeText);
    status = terminal.Services().keyboard.WaitKey().character;
    if (notice.Text()) status = 1;
    terminal.Services().keyboard.WaitKey();  // the screen presented again before it waits
    terminal.Finish();
  }
  std::_Exit(status);
}

TEST(StatusNotice, OverTheStatusRowUntilTheNextKey) {
  int master = -1;
  winsize size{};
  size.ws_col = 80;
  size.ws_row = 25;
  const pid_t child = forkpty(&master, nullptr, nullptr, &size);
  ASSERT_GE(child, 0);
  if (child == 0) RunSession();
  TerminalReplay terminal(80, 25);
  // What the session writes within a hundredth of a second.
  auto readOnce = [&] {
    char buffer[4096];
    pollfd fd{master, POLLIN, 0};
    if (poll(&fd, 1, 10) <= 0) return;
    const ssize_t n = read(master, buffer, sizeof buffer);
    if (n > 0) terminal.Feed(std::string_view(buffer, static_cast<std::size_t>(n)));
  };
  // Up to 30 s.
  auto readUntil = [&](auto holds) {
    for (int i = 0; i < 3000 && !holds(); ++i) readOnce();
    return holds();
  };
  EXPECT_TRUE(readUntil([&] { return terminal.Text(25, 1, 59) == NoticeText; })) << terminal.Row(25);
  EXPECT_EQ(terminal.At(25, 75).character, U' ') << "the notice covers the whole row";
  EXPECT_EQ(terminal.At(25, 75).pen.background.index, 248);
  EXPECT_EQ(terminal.At(25, 1).pen.foreground.index, 16);
  ASSERT_EQ(write(master, "x", 1), 1);
  EXPECT_TRUE(readUntil([&] { return terminal.Text(25, 71, 5) == " CAP "; })) << terminal.Row(25);
  EXPECT_EQ(terminal.At(25, 1).pen.background.index, 16) << "the row as the program drew it";
  ASSERT_EQ(write(master, "q", 1), 1);
  int status = 0;
  pid_t ended = 0;
  for (int i = 0; i < 3000 && ended == 0; ++i) {
    readOnce();
    ended = waitpid(child, &status, WNOHANG);
  }
  if (ended == 0) {
    kill(child, SIGKILL);
    waitpid(child, &status, 0);
  }
  close(master);
  ASSERT_EQ(ended, child) << "the session did not end";
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 'x') << "the key reached the program and the notice was dismissed";
}

}  // namespace
}  // namespace almanor
