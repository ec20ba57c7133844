// The terminal's picture window: the program in a pane of a private tmux server, with a
// private X display. F1 shows the map in a window of its own while the text stays in the
// terminal; a key in either ends the map, the window closes and the text screen is whole.

#include <gtest/gtest.h>

#include <filesystem>

#include "platform/model/CodePage437.h"
#include "tests/support/FrameImages.h"
#include "tests/support/PrivateDisplay.h"
#include "tests/support/ProgramRun.h"
#include "tests/support/ScreenChecks.h"
#include "tests/support/TemporaryFolder.h"
#include "tests/support/TmuxPane.h"

namespace almanor {
namespace {

using namespace std::chrono_literals;
using testing::Eventually;
using testing::PrivateDisplay;

// An upper limit for each wait, not a delay: a condition that holds earlier ends the wait.
constexpr auto Patience = 60'000ms;
const std::string ProgramTitle = "Almanor";
// Seeing this line means the main menu is up, so the tests wait for it before they send keys.
const std::string Menu = "Use Number or Cursor Keys to Select Choice";
const std::string California = "California abbreviation is CA, and the capital is Sacramento";

// The text screen the headless program shows after these keys, row by row as a terminal
// shows it.
std::vector<std::string> HeadlessRows(const std::filesystem::path& folder, std::string_view keys) {
  testing::ProgramRun run(folder.string());
  // F1 has no character of its own, so 'F' in the string stands for it and is sent as a scan code
  // with character 0. A capital F can therefore not be typed through this helper.
  for (const char key : keys) run.keys.Key(key == 'F' ? KeyPress{0, scan::F1} : KeyPress{static_cast<std::uint8_t>(key), 0});
  run.Start();
  std::vector<std::string> rows;
  for (int row = 1; row <= ScreenRows; ++row) {
    std::string text;
    // The cast keeps bytes from 0x80 up, such as line-drawing characters, from turning negative
    // where char is signed.
    for (const char c : testing::RowIn(run.platform.Moment(), row))
      AppendUtf8(text, CodePage437ToUnicode(static_cast<std::uint8_t>(c)));
    // Trailing blanks are cut so that rows compare equal to those read from the pane. For a row of
    // blanks alone the search gives npos, and npos + 1 wraps to 0, which leaves an empty string.
    rows.push_back(text.substr(0, text.find_last_not_of(' ') + 1));
  }
  return rows;
}

// The map as the expected picture, rendered from the graphics memory of a headless run after the
// same kind of key string as HeadlessRows takes.
Frame HeadlessPicture(const std::filesystem::path& folder, std::string_view keys) {
  testing::ProgramRun run(folder.string());
  for (const char key : keys) run.keys.Key(key == 'F' ? KeyPress{0, scan::F1} : KeyPress{static_cast<std::uint8_t>(key), 0});
  run.Start();
  return RenderPictureFrame(run.platform.graphics);
}

// Almanor in the pane with ALMANOR_GRAPHICS as given, and DISPLAY naming the private
// display or nothing.
class TerminalBesideDisplay {
 public:
  TerminalBesideDisplay(const std::string& graphics, bool withDisplay) : pane_(Command(graphics, withDisplay)) {}

  PrivateDisplay& Display() { return display_; }
  testing::TmuxPane& Pane() { return pane_; }
  std::filesystem::path Folder() const { return folder_.Path(); }
  bool ShowsRows(const std::vector<std::string>& rows) { return pane_.Rows() == rows; }
  bool Ended(const std::string& status) { return testing::ReadWholeFile(folder_ / "status") == "status=" + status + "\n"; }

 private:
  // Runs while pane_ is being constructed and already uses the display and the folder, so both
  // must exist by then. The map is copied first because the pane starts the program in that
  // folder.
  std::string Command(const std::string& graphics, bool withDisplay) {
    std::filesystem::copy_file(std::filesystem::path(ALMANOR_SOURCE_DIR) / "maps/CA.PCX", folder_ / "CA.PCX");
    const std::string program = (std::filesystem::path(ALMANOR_BINARY_DIR) / "almanor").string();
    const std::string leaks = "suppressions=" + std::string(ALMANOR_SOURCE_DIR) +
                              "/tests/sanitizer-leaks.supp:print_suppressions=0";
    // Unsetting DISPLAY, rather than leaving it alone, keeps a display of the surrounding desktop
    // out of the case without one; WAYLAND_DISPLAY is unset in both cases.
    const std::string display = withDisplay ? "DISPLAY=" + display_.Name() : "-u DISPLAY";
    // Error output goes to a file so that it cannot disturb the rows under test. The exit status
    // goes to another, which Ended reads, and the sleep keeps the pane open after the program has
    // ended.
    return "cd '" + folder_.Path().string() + "' && env -u WAYLAND_DISPLAY " + display + " ALMANOR_GRAPHICS=" +
           graphics + " ALMANOR_PRINTER=none ALMANOR_SOUND=off LANG=C.UTF-8 LSAN_OPTIONS=" + leaks +
           " '" + program + "' 2>stderr; echo status=$? >status; sleep 600";
  }

  // The order of these members matters: pane_ comes last because its command names the other two,
  // and it is destroyed first, before the folder and the display it uses.
  PrivateDisplay display_;
  testing::TemporaryFolder folder_;
  testing::TmuxPane pane_;
};

// Whether the window shows the map twice as large in each direction, as it opens on the
// 1280x1024 display.
bool ShowsMap(PrivateDisplay& display, const Frame& map, std::string& why) {
  // Looked up afresh on each try, since the window may not be open yet. why keeps the reason of
  // the latest try, which the caller prints if the wait runs out.
  const auto window = display.FindWindow(ProgramTitle);
  if (!window) {
    why = "no window";
    return false;
  }
  why = testing::Difference(display.Capture(*window), testing::Enlarged(map, 2));
  return why.empty();
}

// Looks for the upper half, lower half and full block, the characters that give away a picture
// drawn as symbols.
bool ShowsBlocks(testing::TmuxPane& pane) {
  for (const std::string& row : pane.Rows())
    if (row.find("\u2580") != std::string::npos || row.find("\u2584") != std::string::npos ||
        row.find("\u2588") != std::string::npos)
      return true;
  return false;
}

TEST(PictureWindow, TheMapOpensBesideTheTerminalAndAKeyInEitherEndsIt) {
  TerminalBesideDisplay almanor("window", true);
  testing::TmuxPane& pane = almanor.Pane();
  ASSERT_TRUE(Eventually([&] { return pane.Shows(Menu); }, Patience)) << "no main menu";
  pane.Keys({"1", "Enter", "c", "a", "Enter"});
  // The expected screen comes from a headless run in the same folder, so both runs find the same
  // map file.
  const std::vector<std::string> california = HeadlessRows(almanor.Folder(), "1\rca\r");
  ASSERT_TRUE(Eventually([&] { return almanor.ShowsRows(california); }, Patience)) << "not California's screen";
  EXPECT_FALSE(almanor.Display().FindWindow(ProgramTitle)) << "a window before the map";

  const Frame map = HeadlessPicture(almanor.Folder(), "1\rca\rF");
  // The text screen while the map is up gets its own reference, taken after F1, instead of
  // assuming that it equals the one before.
  const std::vector<std::string> behindTheMap = HeadlessRows(almanor.Folder(), "1\rca\rF");
  std::string why;
  pane.Keys({"F1"});
  EXPECT_TRUE(Eventually([&] { return ShowsMap(almanor.Display(), map, why); }, Patience)) << "F1: " << why;
  EXPECT_TRUE(almanor.ShowsRows(behindTheMap)) << "the terminal does not show the text screen";
  EXPECT_FALSE(ShowsBlocks(pane)) << "the picture is drawn in the terminal as well";

  pane.Keys({"Space"});
  // The window must go first; only then is the text screen compared, again with a wait, since it
  // may be redrawn later.
  EXPECT_TRUE(Eventually([&] { return !almanor.Display().FindWindow(ProgramTitle); }, Patience))
      << "a key in the terminal left the window open";
  EXPECT_TRUE(Eventually([&] { return almanor.ShowsRows(california); }, Patience)) << "the text screen is not whole";

  pane.Keys({"F1"});
  EXPECT_TRUE(Eventually([&] { return ShowsMap(almanor.Display(), map, why); }, Patience)) << "F1 again: " << why;
  // The map was opened a second time, so its window is looked up again instead of reusing an
  // earlier id.
  const auto window = almanor.Display().FindWindow(ProgramTitle);
  ASSERT_TRUE(window);
  // The key goes to whichever window has the focus, so --sync makes xdotool wait for the focus
  // change before it presses Return. DISPLAY points it at the private display.
  testing::Launch key({"xdotool", "windowfocus", "--sync", std::to_string(*window), "key", "Return"});
  key.settings = {{"DISPLAY", almanor.Display().Name()}};
  EXPECT_EQ(testing::RunToEnd(key, Patience), 0);
  EXPECT_TRUE(Eventually([&] { return !almanor.Display().FindWindow(ProgramTitle); }, Patience))
      << "a key in the window left it open";
  EXPECT_TRUE(Eventually([&] { return almanor.ShowsRows(california); }, Patience)) << "the text screen is not whole";

  pane.Keys({"Escape"});
  ASSERT_TRUE(Eventually([&] { return pane.Shows(Menu); }, Patience)) << "Esc: no main menu";
  // Leaving through the menu shows that the program still runs normally after two maps and ends
  // with status 0.
  pane.Keys({"6", "Enter"});
  EXPECT_TRUE(Eventually([&] { return almanor.Ended("0"); }, Patience))
      << testing::ReadWholeFile(almanor.Folder() / "stderr");
}

TEST(PictureWindow, ClosingTheWindowEndsTheMapLikeAKey) {
  TerminalBesideDisplay almanor("window", true);
  testing::TmuxPane& pane = almanor.Pane();
  ASSERT_TRUE(Eventually([&] { return pane.Shows(Menu); }, Patience)) << "no main menu";
  pane.Keys({"1", "Enter", "c", "a", "Enter", "F1"});
  std::optional<testing::WindowId> window;
  // The assignment inside the condition keeps the id that ended the wait, ready for Close below.
  ASSERT_TRUE(Eventually([&] { return (window = almanor.Display().FindWindow(ProgramTitle)).has_value(); }, Patience));
  almanor.Display().Close(*window);
  const std::vector<std::string> california = HeadlessRows(almanor.Folder(), "1\rca\r");
  EXPECT_TRUE(Eventually([&] { return almanor.ShowsRows(california); }, Patience)) << "the map did not end";
  EXPECT_FALSE(almanor.Display().FindWindow(ProgramTitle));
}

TEST(PictureWindow, AutoTakesTheWindowWhenTheTerminalHasNoPixels) {
  // With auto the outcome depends on what the program finds out about the pane, so the missing
  // blocks matter as much as the window does.
  TerminalBesideDisplay almanor("auto", true);
  testing::TmuxPane& pane = almanor.Pane();
  ASSERT_TRUE(Eventually([&] { return pane.Shows(Menu); }, Patience)) << "no main menu";
  pane.Keys({"1", "Enter", "c", "a", "Enter", "F1"});
  const Frame map = HeadlessPicture(almanor.Folder(), "1\rca\rF");
  std::string why;
  EXPECT_TRUE(Eventually([&] { return ShowsMap(almanor.Display(), map, why); }, Patience)) << why;
  EXPECT_FALSE(ShowsBlocks(pane));
}

TEST(PictureWindow, WithoutADisplayTheMapIsSymbols) {
  // An explicit window setting cannot be met without a display, so it has to end in symbols just
  // as auto does. Each round gets a fresh pane and folder.
  for (const std::string graphics : {"window", "auto"}) {
    TerminalBesideDisplay almanor(graphics, false);
    testing::TmuxPane& pane = almanor.Pane();
    ASSERT_TRUE(Eventually([&] { return pane.Shows(Menu); }, Patience)) << graphics << ": no main menu";
    pane.Keys({"1", "Enter", "c", "a", "Enter", "F1"});
    EXPECT_TRUE(Eventually([&] { return ShowsBlocks(pane); }, Patience)) << graphics << ": no symbols";
    pane.Keys({"Space"});
    const std::vector<std::string> california = HeadlessRows(almanor.Folder(), "1\rca\r");
    EXPECT_TRUE(Eventually([&] { return almanor.ShowsRows(california); }, Patience)) << graphics;
  }
}

}  // namespace
}  // namespace almanor
