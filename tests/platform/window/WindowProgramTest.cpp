// The real program in its window on a private Xvfb display: keys typed with xdotool, the
// window's Ctrl+F5 screenshots compared pixel for pixel with the frames the headless
// platform draws for the same keys, and the window's own pixels read back from the X
// server. Every wait is for a condition, with room for a machine whose cores are all busy.

#include <gtest/gtest.h>

#include <ctime>
#include <filesystem>
#include <functional>
#include <sstream>

#include "platform/model/VgaFrame.h"
#include "tests/support/FrameImages.h"
#include "tests/support/PrivateDisplay.h"
#include "tests/support/ProgramRun.h"
#include "tests/support/TemporaryFolder.h"

namespace almanor {
namespace {

using namespace std::chrono_literals;
using testing::ChildProcess;
using testing::Difference;
using testing::Enlarged;
using testing::Eventually;
using testing::FrameOf;
using testing::PixelOf;
using testing::PrivateDisplay;
using testing::RgbImage;
using testing::WindowId;

constexpr auto Patience = 60'000ms;   // for anything the program must get to
constexpr auto Absence = 3'000ms;     // for something that must not happen
constexpr int WindowClosedStatus = 130;

// A key as xdotool names it, and as the headless keyboard types it (none for a lock key).
struct Typed {
  std::string xdotool;
  std::optional<KeyPress> pc;
};
Typed Char(char c) { return {std::string(1, c), KeyPress{static_cast<std::uint8_t>(c), 0}}; }
const Typed Return{"Return", KeyPress{'\r', 0x1C}};
const Typed Escape{"Escape", KeyPress{0x1B, 0x01}};
const Typed Down{"Down", KeyPress{0, scan::Down}};
const Typed Up{"Up", KeyPress{0, scan::Up}};
const Typed F1{"F1", KeyPress{0, scan::F1}};
const Typed AltC{"alt+c", KeyPress{0, scan::AltC}};
const Typed CapsLock{"Caps_Lock", std::nullopt};

TimeOfDay LocalTime() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  return {local.tm_hour, local.tm_min};
}

// The program run on the headless platform with the same keys and locks, at a time of day:
// the frames it can show where it waits for the next key (each blink phase of a text screen).
std::vector<Frame> HeadlessFrames(const std::filesystem::path& folder, const std::vector<Typed>& keys,
                                  TimeOfDay time) {
  testing::ProgramRun run(folder.string());
  run.platform.clock.SetTimeOfDay(time.hour, time.minute);
  std::uint8_t locks = 0;
  for (const Typed& key : keys) {
    if (key.pc) run.keys.Key(*key.pc);
    else run.keys.SetLocks(locks ^= CapsLockFlag);
  }
  run.Start();
  if (run.platform.graphics.InGraphicsMode()) return {RenderPictureFrame(run.platform.graphics)};
  std::vector<Frame> frames;
  for (const bool characters : {true, false})
    for (const bool cursor : {true, false}) frames.push_back(RenderTextFrame(run.platform.screen, {characters, cursor}));
  return frames;
}

std::string Almanor() { return (std::filesystem::path(ALMANOR_BINARY_DIR) / "almanor").string(); }

// LSAN_OPTIONS for the sanitizer build: the display libraries' own leaks are not reported.
std::string SanitizerLeaks() {
  return "suppressions=" +
         (std::filesystem::path(ALMANOR_SOURCE_DIR) / "tests/sanitizer-leaks.supp").string() +
         ":print_suppressions=0";
}

// Almanor with ALMANOR_DISPLAY=window in a folder of its own that holds California's map.
class WindowProgram {
 public:
  explicit WindowProgram(std::vector<std::pair<std::string, std::string>> settings = {}) {
    std::filesystem::copy_file(std::filesystem::path(ALMANOR_SOURCE_DIR) / "maps/CA.PCX", folder_ / "CA.PCX");
    settings.insert(settings.end(), {{"DISPLAY", display_.Name()},
                                     {"ALMANOR_DISPLAY", "window"},
                                     {"ALMANOR_PRINTER", "none"},
                                     {"ALMANOR_SOUND", "off"},
                                     {"SDL_AUDIODRIVER", "dummy"},
                                     {"LSAN_OPTIONS", SanitizerLeaks()}});
    testing::Launch launch({Almanor()});
    launch.settings = settings;
    launch.directory = folder_.Path();
    launch.output = Log();
    program_ = std::make_unique<ChildProcess>(launch);
    // A window found may still be replaced while SDL sets it up: it is found again until
    // one takes the focus.
    const auto focused = [this] {
      window_ = display_.FindWindow("Almanor");
      return window_ && TryXdotool({"windowfocus", "--sync", std::to_string(*window_)});
    };
    if (!Eventually([&] { return focused() || Ended(); }, Patience) || Ended())
      throw std::runtime_error("no window took the focus; the program said: " + testing::ReadWholeFile(Log()));
  }

  std::filesystem::path Folder() const { return folder_.Path(); }
  std::filesystem::path Log() const { return folder_ / "program.log"; }
  PrivateDisplay& Display() { return display_; }
  WindowId Window() const { return *window_; }
  ChildProcess& Program() { return *program_; }
  bool Ended() { return program_->ExitStatus().has_value(); }

  void Type(const std::vector<Typed>& keys) {
    std::vector<std::string> arguments = {"key", "--delay", "40"};
    for (const Typed& key : keys) arguments.push_back(key.xdotool);
    Xdotool(arguments);
    typed_.insert(typed_.end(), keys.begin(), keys.end());
  }

  // Presses Ctrl+F5 until a screenshot shows what the headless program shows for the keys
  // typed so far; answers how the last one differed, empty when one matched.
  std::string ScreenshotMatchesHeadless() {
    std::string why = "no screenshot was taken";
    Eventually(
        [&] {
          const TimeOfDay before = LocalTime();
          const auto shot = Screenshot();
          if (!shot) return false;
          why.clear();
          for (const TimeOfDay time : {before, LocalTime()})
            for (const Frame& frame : HeadlessFrames(folder_.Path(), typed_, time)) {
              const std::string difference = Difference(*shot, frame);
              if (difference.empty()) {
                why.clear();
                return true;
              }
              if (why.empty()) why = difference;
            }
          return false;
        },
        Patience);
    return why;
  }

  // Ctrl+F5, and the PNG it saved once it is there whole.
  std::optional<RgbImage> Screenshot() {
    const std::filesystem::path file = folder_ / ("ALMANOR-SCREEN-" + std::to_string(++screenshots_) + ".PNG");
    Xdotool({"key", "ctrl+F5"});
    RgbImage image;
    Eventually([&] { return (image = testing::ReadPng(file)).width > 0 || Ended(); }, Patience);
    if (image.width == 0) return std::nullopt;
    return image;
  }
  int Screenshots() const { return screenshots_; }

 private:
  void Xdotool(const std::vector<std::string>& arguments) {
    if (!TryXdotool(arguments)) throw std::runtime_error("xdotool failed: " + arguments[0]);
  }
  bool TryXdotool(std::vector<std::string> arguments) {
    arguments.insert(arguments.begin(), "xdotool");
    testing::Launch launch(arguments);
    launch.settings = {{"DISPLAY", display_.Name()}};
    return testing::RunToEnd(launch, Patience) == 0;
  }

  PrivateDisplay display_;
  testing::TemporaryFolder folder_;
  std::unique_ptr<ChildProcess> program_;
  std::optional<WindowId> window_;
  std::vector<Typed> typed_;
  int screenshots_ = 0;
};

// How a window's pixels differ from the frame shown in the 4:3 area (x, y, width, height)
// with black around it: every pixel outside is black, and inside, wherever the frame is
// one colour all around a pixel, the window shows that colour there, whatever the scaling
// smooths between colours.
std::string ShownInArea(const RgbImage& window, const Frame& frame, int x0, int y0, int width, int height) {
  constexpr int Around = 2;
  long checked = 0;
  for (int y = 0; y < window.height; ++y)
    for (int x = 0; x < window.width; ++x)
      if ((x < x0 || x >= x0 + width || y < y0 || y >= y0 + height) && PixelOf(window, x, y) != 0)
        return "not black outside the area at " + std::to_string(x) + "," + std::to_string(y);
  for (int fy = Around; fy < frame.height - Around; ++fy)
    for (int fx = Around; fx < frame.width - Around; ++fx) {
      const std::uint32_t colour = frame.pixels[fy * frame.width + fx];
      bool uniform = true;
      for (int dy = -Around; dy <= Around && uniform; ++dy)
        for (int dx = -Around; dx <= Around && uniform; ++dx)
          uniform = frame.pixels[(fy + dy) * frame.width + fx + dx] == colour;
      if (!uniform) continue;
      const int x = x0 + static_cast<int>((fx + 0.5) * width / frame.width);
      const int y = y0 + static_cast<int>((fy + 0.5) * height / frame.height);
      const std::uint32_t shown = PixelOf(window, x, y);
      for (int shift : {0, 8, 16})
        if (std::abs(static_cast<int>((shown >> shift) & 0xFF) - static_cast<int>((colour >> shift) & 0xFF)) > 2) {
          std::ostringstream out;
          out << "frame pixel " << fx << "," << fy << " (" << std::hex << colour << ") shows as " << shown << " at "
              << std::dec << x << "," << y;
          return out.str();
        }
      ++checked;
    }
  return checked > 0 ? "" : "no pixel of one colour all around";
}

TEST(WindowProgram, TheMenuFollowsDigitsArrowsAndTheCapsLockLight) {
  WindowProgram almanor;
  EXPECT_EQ(almanor.ScreenshotMatchesHeadless(), "") << "the main menu";
  almanor.Type({CapsLock});
  EXPECT_EQ(almanor.ScreenshotMatchesHeadless(), "") << "\" CAP \" after Caps Lock";
  almanor.Type({Char('4'), Down, Down});
  EXPECT_EQ(almanor.ScreenshotMatchesHeadless(), "") << "4 and two Downs: entry 6 with CAP";
  almanor.Type({CapsLock, Up});
  EXPECT_EQ(almanor.ScreenshotMatchesHeadless(), "") << "Caps Lock off and Up: entry 5 without CAP";
}

TEST(WindowProgram, CaliforniaAndItsMapAsTheVgaShowsThemScaledInFourByThree) {
  WindowProgram almanor;
  almanor.Type({Char('1'), Return});
  EXPECT_EQ(almanor.ScreenshotMatchesHeadless(), "") << "the abbreviation field";
  almanor.Type({Char('c'), Char('a'), Return});
  EXPECT_EQ(almanor.ScreenshotMatchesHeadless(), "") << "California's facts";

  // The window opened at twice 640x480, the most the 1280x1024 screen holds.
  std::string why;
  EXPECT_TRUE(Eventually(
      [&] {
        const RgbImage window = almanor.Display().Capture(almanor.Window());
        const auto shot = almanor.Screenshot();
        if (!shot) return false;
        why = ShownInArea(window, FrameOf(*shot), 0, 0, 1280, 960);
        return why.empty();
      },
      Patience))
      << "the text in the whole window: " << why;

  almanor.Type({F1});
  EXPECT_EQ(almanor.ScreenshotMatchesHeadless(), "") << "the map with its captions";
  // Twice in each direction: every pixel a sharp 2x2 block.
  EXPECT_TRUE(Eventually(
      [&] {
        const auto shot = almanor.Screenshot();
        if (!shot) return false;
        why = Difference(almanor.Display().Capture(almanor.Window()), Enlarged(FrameOf(*shot), 2));
        return why.empty();
      },
      Patience))
      << "the map in the window: " << why;

  // A wide window: bars at the sides of a 667x500 area; a tall one: bars above and below.
  struct Shape {
    int width, height, x, y, areaWidth, areaHeight;
  };
  for (const Shape& shape : {Shape{1000, 500, 167, 0, 666, 500}, Shape{700, 900, 0, 187, 700, 525}}) {
    almanor.Display().Resize(almanor.Window(), shape.width, shape.height);
    EXPECT_TRUE(Eventually(
        [&] {
          const RgbImage window = almanor.Display().Capture(almanor.Window());
          const auto shot = almanor.Screenshot();
          if (!shot) return false;
          why = ShownInArea(window, FrameOf(*shot), shape.x, shape.y, shape.areaWidth, shape.areaHeight);
          return why.empty();
        },
        Patience))
        << shape.width << "x" << shape.height << ": " << why;
  }

  almanor.Type({Return});
  EXPECT_EQ(almanor.ScreenshotMatchesHeadless(), "") << "back from the map";
  almanor.Type({Escape});
  EXPECT_EQ(almanor.ScreenshotMatchesHeadless(), "") << "Esc: the main menu";
}

TEST(WindowProgram, AltCClearsTheAbbreviationField) {
  WindowProgram almanor;
  almanor.Type({Char('1'), Return, Char('x'), Char('y')});
  EXPECT_EQ(almanor.ScreenshotMatchesHeadless(), "") << "xy typed";
  almanor.Type({AltC});
  EXPECT_EQ(almanor.ScreenshotMatchesHeadless(), "") << "Alt+C";
}

TEST(WindowProgram, TheClosingScreenStaysUntilAKeyAndTheStatusIsZero) {
  WindowProgram almanor;
  almanor.Type({Char('6'), Return});
  testing::ProgramRun closing(almanor.Folder().string());
  closing.keys.Key({'6', 0});
  closing.keys.Return();
  EXPECT_EQ(closing.RunToExit(), 0);
  // The program leaves its cursor blinking below the text.
  const Frame cursorOn = RenderTextFrame(closing.platform.screen, {true, true});
  const Frame cursorOff = RenderTextFrame(closing.platform.screen, {true, false});
  auto closingShown = [&](std::string& why) {
    const auto shot = almanor.Screenshot();
    if (!shot) return false;
    const std::string on = Difference(*shot, cursorOn), off = Difference(*shot, cursorOff);
    why = on.empty() || off.empty() ? "" : on;
    return why.empty();
  };
  std::string why;
  EXPECT_TRUE(Eventually([&] { return closingShown(why); }, Patience)) << "the closing screen: " << why;
  // Its farewell played, the program has ended; the window waits for a key.
  EXPECT_FALSE(almanor.Program().ExitStatus(Absence)) << "the window went without a key";
  EXPECT_TRUE(closingShown(why)) << "the closing screen changed while it waited: " << why;
  almanor.Type({Char('x')});
  EXPECT_EQ(almanor.Program().ExitStatus(Patience), 0) << testing::ReadWholeFile(almanor.Log());
}

TEST(WindowProgram, ClosingTheWindowEndsTheRunAtOnce) {
  WindowProgram almanor;
  EXPECT_EQ(almanor.ScreenshotMatchesHeadless(), "") << "the main menu";
  almanor.Display().Close(almanor.Window());
  EXPECT_EQ(almanor.Program().ExitStatus(Patience), WindowClosedStatus) << testing::ReadWholeFile(almanor.Log());
}

// Started with no terminal: what it says and its exit status.
struct Refusal {
  std::optional<int> status;
  std::string said;
};
Refusal StartWithout(std::vector<std::pair<std::string, std::string>> settings, std::vector<std::string> unset) {
  testing::TemporaryFolder folder;
  settings.push_back({"ALMANOR_PRINTER", "none"});
  settings.push_back({"ALMANOR_SOUND", "off"});
  settings.push_back({"LSAN_OPTIONS", SanitizerLeaks()});
  testing::Launch launch({Almanor()});
  launch.settings = settings;
  launch.unset = unset;
  launch.directory = folder.Path();
  launch.output = folder / "said";
  const auto status = testing::RunToEnd(launch, Patience);
  return {status, testing::ReadWholeFile(folder / "said")};
}

TEST(DisplaySetting, NeitherATerminalNorADisplayIsOneLineAndStatusOne) {
  // As from a job scheduler: not even the folder where a Wayland display would be.
  const std::vector<std::string> noDisplay = {"DISPLAY", "WAYLAND_DISPLAY", "XDG_RUNTIME_DIR", "ALMANOR_DISPLAY"};
  const Refusal automatic = StartWithout({}, noDisplay);
  EXPECT_EQ(automatic.status, 1);
  EXPECT_EQ(automatic.said,
            "almanor: neither a terminal nor a display to run on: start it in a terminal or on a desktop\n");
  const Refusal window = StartWithout({{"ALMANOR_DISPLAY", "window"}}, {"DISPLAY", "WAYLAND_DISPLAY", "XDG_RUNTIME_DIR"});
  EXPECT_EQ(window.status, 1);
  EXPECT_EQ(window.said, "almanor: no display to open a window on (neither X11 nor Wayland answers)\n");
  // A display named that does not answer: the same, and SDL's displays for nobody do not count.
  const Refusal unanswered = StartWithout({{"DISPLAY", ":1000000"}}, {"WAYLAND_DISPLAY", "XDG_RUNTIME_DIR", "ALMANOR_DISPLAY"});
  EXPECT_EQ(unanswered.status, 1);
  EXPECT_EQ(unanswered.said,
            "almanor: neither a terminal nor a display to run on: start it in a terminal or on a desktop\n");
}

TEST(DisplaySetting, AnUnknownValueStopsBeforeStartNamingTheForms) {
  PrivateDisplay display;
  const Refusal refused = StartWithout({{"ALMANOR_DISPLAY", "vga\x1b[2J"}, {"DISPLAY", display.Name()}}, {});
  EXPECT_EQ(refused.status, 1);
  EXPECT_EQ(refused.said, "almanor: ALMANOR_DISPLAY is \"vga\\x1B[2J\"; it can be terminal, window or auto\n");
  EXPECT_FALSE(display.FindWindow("Almanor")) << "a window opened";
}

}  // namespace
}  // namespace almanor
