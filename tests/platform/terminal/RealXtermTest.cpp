// The program in a real xterm on a private X display, as xterm comes (its default VT420
// identity, TERM=xterm, no resources): xterm answers the program's questions at the start,
// with a primary attributes answer of 35 bytes among them, and none of it may move the
// menu's highlight. The window's pixels are read back: the highlighted blank cell before
// entry 1 is the PC's light grey, exactly, as xterm's direct colour shows it.
#include <gtest/gtest.h>

#include <filesystem>
#include <thread>

#include "tests/support/ChildProcess.h"
#include "tests/support/PrivateDisplay.h"
#include "tests/support/TemporaryFolder.h"

namespace almanor {
namespace {

using namespace std::chrono_literals;
using testing::ChildProcess;
using testing::Eventually;
using testing::Launch;
using testing::PrivateDisplay;

constexpr char Title[] = "Almanor in xterm";
constexpr int InternalBorder = 2;  // xterm's default, in pixels
constexpr std::array<std::uint8_t, 3> LightGrey = {170, 170, 170};
constexpr std::array<std::uint8_t, 3> Black = {0, 0, 0};

// The colour in the middle of a cell (row and column from 1) of an 80x25 xterm window.
std::array<std::uint8_t, 3> CellColour(const testing::RgbImage& window, int row, int column) {
  const int cellWidth = (window.width - 2 * InternalBorder) / 80;
  const int cellHeight = (window.height - 2 * InternalBorder) / 25;
  return window.At(InternalBorder + (column - 1) * cellWidth + cellWidth / 2,
                   InternalBorder + (row - 1) * cellHeight + cellHeight / 2);
}

TEST(RealXterm, InItsDefaultIdentityTheMenuOpensOnEntryOne) {
  PrivateDisplay display;
  testing::TemporaryFolder home;
  Launch xterm({"xterm", "-T", Title, "-geometry", "80x25", "-e",
                (std::filesystem::path(ALMANOR_BINARY_DIR) / "almanor").string()});
  xterm.settings = {{"DISPLAY", display.Name()}, {"HOME", home.Path().string()}, {"LANG", "C.UTF-8"},
                    {"ALMANOR_PRINTER", "none"}, {"ALMANOR_SOUND", "off"}};
  xterm.unset = {"XENVIRONMENT", "XAPPLRESDIR", "XUSERFILESEARCHPATH", "COLORTERM", "WAYLAND_DISPLAY", "TMUX", "STY"};
  xterm.directory = home.Path();
  ChildProcess process(xterm);
  std::optional<testing::WindowId> window;
  ASSERT_TRUE(Eventually([&] { return (window = display.FindWindow(Title)).has_value(); }, 30s)) << "no xterm";
  auto highlighted = [&](int row) { return CellColour(display.Capture(*window), row, 16) == LightGrey; };
  ASSERT_TRUE(Eventually([&] { return highlighted(8); }, 30s)) << "entry 1 never highlighted";
  // Whatever xterm still had to say has arrived by now.
  std::this_thread::sleep_for(1s);
  const testing::RgbImage shown = display.Capture(*window);
  EXPECT_EQ(CellColour(shown, 8, 16), LightGrey) << "entry 1 highlighted";
  for (int row = 9; row <= 13; ++row) EXPECT_EQ(CellColour(shown, row, 16), Black) << "entry " << row - 7;
}

}  // namespace
}  // namespace almanor
