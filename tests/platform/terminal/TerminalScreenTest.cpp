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

namespace almanor {
namespace {

class PseudoTerminal {
 public:
  PseudoTerminal() {
    setenv("TERM", "xterm-256color", 1);
    setenv("LC_ALL", "C.UTF-8", 1);
    winsize size{};
    size.ws_row = ScreenRows;
    size.ws_col = ScreenColumns;
    if (openpty(&master_, &slave_, nullptr, nullptr, &size) != 0) throw std::runtime_error("openpty");
    fcntl(master_, F_SETFL, O_NONBLOCK);
    out_ = fdopen(slave_, "w");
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
    while (poll(&fd, 1, 50) > 0) {
      const ssize_t n = read(master_, buffer, sizeof buffer);
      if (n <= 0) break;
      all.append(buffer, static_cast<std::size_t>(n));
    }
    return all;
  }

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
    screen->Present(text);
    pty.Written();
  }

  PseudoTerminal pty;
  std::unique_ptr<TerminalScreen> screen;
  TextScreenModel text;
};

TEST_F(TerminalScreenTest, ShowsCodePage437AsUnicode) {
  screen->Resize();  // everything afresh
  screen->Present(text);
  const std::string written = pty.Written();
  EXPECT_NE(written.find("\u250C\u2500\u2500\u2510"), std::string::npos);
  EXPECT_NE(written.find("1) State Information"), std::string::npos);
}

TEST_F(TerminalScreenTest, WritesOnlyWhatChanged) {
  screen->Present(text);
  EXPECT_EQ(pty.Written(), "") << "nothing changed, nothing written";
  text.WriteCell(10, 40, MakeCell('X', 7));
  screen->Present(text);
  const std::string written = pty.Written();
  EXPECT_NE(written.find('X'), std::string::npos);
  EXPECT_LT(written.size(), 48u) << ::testing::PrintToString(written);
  EXPECT_EQ(written.find("State"), std::string::npos);
}

TEST_F(TerminalScreenTest, CursorFollowsTheProgram) {
  text.PlaceCursor(6, 67);
  text.SetCursorVisible(true);
  screen->Present(text);
  std::string written = pty.Written();
  EXPECT_NE(written.find("\x1b[6;67H"), std::string::npos);
  EXPECT_NE(written.find("\x1b[3 q"), std::string::npos) << "an underline cursor";
  text.SetCursorShape(CursorShape::Block);
  screen->Present(text);
  EXPECT_NE(pty.Written().find("\x1b[1 q"), std::string::npos) << "a block cursor";
  text.SetCursorVisible(false);
  screen->Present(text);
  EXPECT_NE(pty.Written().find("\x1b[?25l"), std::string::npos) << "the cursor hidden";
}

TEST_F(TerminalScreenTest, SmallTerminalShowsTheNoticeThenTheScreenAgain) {
  pty.SetSize(70, 20);
  screen->Resize();
  ASSERT_TRUE(screen->TooSmall());
  screen->ShowNotice();
  EXPECT_NE(pty.Written().find("Almanor needs a terminal of 80\u00D725 or larger; this one is 70\u00D720"),
            std::string::npos);
  pty.SetSize(80, 25);
  screen->Resize();
  ASSERT_FALSE(screen->TooSmall());
  screen->Present(text);
  const std::string again = pty.Written();
  EXPECT_NE(again.find("1) State Information"), std::string::npos) << ::testing::PrintToString(again);
}

TEST_F(TerminalScreenTest, FinishPrintsTheScreenBackAfterTheAlternateScreen) {
  text.PlaceCursor(3, 1);
  screen->Finish(text);
  std::string written = pty.Written();
  std::erase(written, '\r');  // the terminal, back in its own modes, adds some
  const std::size_t left = written.find("\x1b[?1049l");
  ASSERT_NE(left, std::string::npos);
  const std::size_t box = written.find("\u250C\u2500\u2500\u2510\x1b[0m\n", left);
  ASSERT_NE(box, std::string::npos) << ::testing::PrintToString(written);
  EXPECT_EQ(written.substr(box + 17), "\x1b[0m\n") << "rows 1 and 2 only, row 2 blank";
}

}  // namespace
}  // namespace almanor
