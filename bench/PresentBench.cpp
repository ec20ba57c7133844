// Bytes the terminal screen writes for a full screen and for one curtain step, and the
// time a full screen takes to present, measured on a pseudo-terminal of 80x25.
#include <pty.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <thread>

#include "platform/terminal/TerminalScreen.h"

using namespace almanor;
using Clock = std::chrono::steady_clock;

namespace {

// The step measured by itself; it lies about halfway through the 39 steps of the whole curtain.
constexpr int CurtainStep = 20;
constexpr int TimedPresents = 200;

// Written by the reader thread and polled by the main thread, hence atomic.
std::atomic<long> received{0};

// Runs on its own thread for the whole benchmark. Without it the pseudo-terminal's buffer would
// fill and the screen's writes would block.
void Drain(int master) {
  char buffer[4096];
  for (;;) {
    const ssize_t n = read(master, buffer, sizeof buffer);
    if (n <= 0) return;
    received += n;
  }
}

// Waits until the terminal side has taken everything written so far.
long Settled() {
  // The count cannot be -1, so at least one 20 ms pause takes place. Output counts as settled once
  // two readings that far apart agree.
  long before = -1;
  while (before != received) {
    before = received;
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  return received;
}

// A screen that looks like the program's: a yellow box, white and grey text, a reverse bar.
void FillMenuLike(TextScreenModel& s) {
  s.SelectTextMode();
  s.SelectColours(14, 0);
  s.PlaceCursor(1, 1);
  s.Print("\xDA" + std::string(77, '\xC4') + "\xBF", true);
  for (int row = 2; row <= 3; ++row) {
    s.PlaceCursor(row, 1);
    s.Print("\xB3" + std::string(77, ' ') + "\xB3", false);
  }
  s.PlaceCursor(4, 1);
  s.Print("\xC0" + std::string(77, '\xC4') + "\xD9", true);
  s.SelectColours(15, 0);
  s.PlaceCursor(2, 32);
  s.Print("Almanor -- v 1.03", false);
  s.SelectColours(7, 0);
  for (int row = 8; row <= 13; ++row) {
    s.PlaceCursor(row, 16);
    s.Print(" " + std::to_string(row - 7) + ") State Names and Abbreviations", false);
  }
  s.SelectColours(0, 7);
  s.PlaceCursor(23, 69);
  s.Print(" Chime OFF ", false);
}

// Every cell different from the menu-like screen.
void FillDense(TextScreenModel& s, char base) {
  for (int row = 1; row <= ScreenRows; ++row)
    for (int column = 1; column <= ScreenColumns; ++column)
      s.WriteCell(row, column, MakeCell(static_cast<std::uint8_t>(base + (row + column) % 26),
                                        static_cast<std::uint8_t>(1 + (row + column) % 15)));
}

void Show(TerminalScreen& screen, const TextScreenModel& text) {
  screen.Present(TerminalCellsOf(text.AllCells(), screen.Colours(), screen.Utf8()), {});
}

// Blanks columns 1 to i from the left and as many from the right. Starting from step i - 1 only
// two columns change: at step 20 these are columns 20 and 61.
void CurtainCloseStep(TextScreenModel& s, int i) {
  for (int row = 1; row <= ScreenRows; ++row)
    for (int column = 1; column <= i; ++column) {
      s.WriteCell(row, column, 0);
      s.WriteCell(row, ScreenColumns + 1 - column, 0);
    }
}

}  // namespace

int main() {
  // Set before the screen is built, so that the figures do not depend on the caller's own terminal
  // type and locale.
  setenv("TERM", "xterm-256color", 1);
  setenv("LC_ALL", "C.UTF-8", 1);
  int master = -1, slave = -1;
  winsize size{};
  size.ws_row = ScreenRows;
  size.ws_col = ScreenColumns;
  if (openpty(&master, &slave, nullptr, nullptr, &size) != 0) {
    std::perror("openpty");
    return 1;
  }
  std::thread reader(Drain, master);
  std::FILE* out = fdopen(slave, "w");
  // The duplicate gives each stream a descriptor of its own, so that both can be closed
  // separately.
  std::FILE* in = fdopen(dup(slave), "r");
  long menuAfresh = 0, fullScreen = 0, curtainStep = 0, curtainClose = 0;
  double presentMicroseconds = 0;
  {
    // The enclosing block ends the screen's life while the streams it was given are still open.
    TerminalScreen screen(out, in);
    TextScreenModel text;
    text.SetCursorVisible(false);
    // Lets the start-up output drain, so that it is not counted in the first measurement.
    Settled();

    FillMenuLike(text);
    Show(screen, text);
    long before = Settled();
    screen.Resize();  // everything is drawn afresh, as after a resize or a picture
    Show(screen, text);
    menuAfresh = Settled() - before;

    before = Settled();
    FillDense(text, 'A');
    Show(screen, text);
    fullScreen = Settled() - before;

    FillMenuLike(text);
    Show(screen, text);
    // Step 19 is shown and settled first; the count then holds only what step 20 adds.
    CurtainCloseStep(text, CurtainStep - 1);
    Show(screen, text);
    before = Settled();
    CurtainCloseStep(text, CurtainStep);
    Show(screen, text);
    curtainStep = Settled() - before;

    FillMenuLike(text);
    Show(screen, text);
    before = Settled();
    // After 39 steps columns 40 and 41 are still standing.
    for (int i = 1; i <= 39; ++i) {
      CurtainCloseStep(text, i);
      Show(screen, text);
    }
    curtainClose = Settled() - before;

    // The time covers filling the model and building the cells as well as writing. Switching
    // between small and capital letters changes every cell on each pass. Settled runs after the
    // clock is read, so its pauses do not count.
    const auto start = Clock::now();
    for (int n = 0; n < TimedPresents; ++n) {
      FillDense(text, n % 2 ? 'A' : 'a');
      Show(screen, text);
    }
    presentMicroseconds =
        std::chrono::duration<double, std::micro>(Clock::now() - start).count() / TimedPresents;
    Settled();
  }
  // These two calls close the last descriptors of the slave side. The reader's read then fails,
  // Drain returns and the join can finish.
  std::fclose(out);
  std::fclose(in);
  close(master);
  reader.join();
  std::printf("menu-like screen drawn afresh: %ld bytes\n", menuAfresh);
  std::printf("full screen (every cell changed): %ld bytes\n", fullScreen);
  std::printf("one curtain step (step %d of the closing curtain): %ld bytes\n", CurtainStep, curtainStep);
  std::printf("whole closing curtain (39 steps): %ld bytes\n", curtainClose);
  std::printf("time to present a full screen: %.0f microseconds\n", presentMicroseconds);
  return 0;
}
