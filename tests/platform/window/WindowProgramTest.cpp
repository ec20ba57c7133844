// The real program in its window on a private Xvfb display (with openbox where a window
// manager's part matters): keys typed with xdotool, the window's Ctrl+F5 screenshots
// compared pixel for pixel with the frames the headless platform draws for the same keys,
// the window's own pixels read back from the X server against a plain area-weighted
// scaling of those frames, and what it draws seen through the server's DAMAGE extension.
// Every wait is for a condition, with room for a machine whose cores are all busy.

#include <gtest/gtest.h>

#include <ctime>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <thread>

#include "platform/model/AreaScaler.h"
#include "platform/model/VgaFrame.h"
#include "platform/host/SdlSpeaker.h"
#include "tests/platform/host/PipeCapture.h"
#include "tests/platform/host/ToneAnalysis.h"
#include "tests/platform/host/TuneNotes.h"
#include "tests/support/AreaReference.h"
#include "tests/support/BusyCores.h"
#include "tests/support/ChangedArea.h"
#include "tests/support/FrameImages.h"
#include "tests/support/PixelRectPrinter.h"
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
using testing::WindowManager;

constexpr auto Patience = 60'000ms;       // for anything the program must get to
constexpr auto FocusPatience = 5'000ms;  // for one request of the focus
constexpr auto Absence = 3'000ms;        // for something that must not happen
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
  explicit WindowProgram(WindowManager manager = WindowManager::Absent,
                         std::vector<std::pair<std::string, std::string>> settings = {})
      : display_(manager) {
    std::filesystem::copy_file(std::filesystem::path(ALMANOR_SOURCE_DIR) / "maps/CA.PCX", folder_ / "CA.PCX");
    // The test's own settings come last, over these.
    settings.insert(settings.begin(), {{"DISPLAY", display_.Name()},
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
    // A window found may still be replaced while SDL sets it up, or not yet take the focus
    // from a window manager (a focus asked for then is waited for in vain): it is found and
    // asked again until one takes the focus.
    bool found = false;
    const auto focused = [&] {
      window_ = display_.FindWindow("Almanor");
      found = found || window_;
      return window_ && TryXdotool({"windowfocus", "--sync", std::to_string(*window_)}, FocusPatience);
    };
    if (!Eventually([&] { return focused() || Ended(); }, Patience) || Ended())
      throw std::runtime_error(std::string(found ? "the window never took the focus" : "no window was shown") +
                               "; the program said: " + testing::ReadWholeFile(Log()));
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
  const std::vector<Typed>& TypedSoFar() const { return typed_; }
  // A key of the window's own, which the program never sees.
  void Press(const std::string& xdotoolKey) { Xdotool({"key", xdotoolKey}); }

 private:
  void Xdotool(const std::vector<std::string>& arguments) {
    if (!TryXdotool(arguments)) throw std::runtime_error("xdotool failed: " + arguments[0]);
  }
  bool TryXdotool(std::vector<std::string> arguments, std::chrono::milliseconds within = Patience) {
    arguments.insert(arguments.begin(), "xdotool");
    testing::Launch launch(arguments);
    launch.settings = {{"DISPLAY", display_.Name()}};
    return testing::RunToEnd(launch, within) == 0;
  }

  PrivateDisplay display_;
  testing::TemporaryFolder folder_;
  std::unique_ptr<ChildProcess> program_;
  std::optional<WindowId> window_;
  std::vector<Typed> typed_;
  int screenshots_ = 0;
};

// How a window's pixels differ from the frame scaled by area into its 4:3 area, black all
// around it: empty when every pixel is the reference's, within rounding.
std::string ShownScaled(const RgbImage& window, const Frame& frame, const PixelRect& area) {
  constexpr int Rounding = 1;
  const Frame reference = testing::AreaReference(frame, area.width, area.height);
  for (int y = 0; y < window.height; ++y)
    for (int x = 0; x < window.width; ++x) {
      const bool inside = x >= area.x && x < area.x + area.width && y >= area.y && y < area.y + area.height;
      const std::uint32_t expected =
          inside ? reference.pixels[static_cast<std::size_t>(y - area.y) * area.width + (x - area.x)] : 0;
      const std::uint32_t shown = PixelOf(window, x, y);
      if (testing::LargestChannelDifference(shown, expected) > Rounding) {
        std::ostringstream out;
        out << "at " << x << "," << y << " the window shows " << std::hex << shown << " for " << expected;
        return out.str();
      }
    }
  return "";
}

PixelRect WholeOf(const RgbImage& window) { return {0, 0, window.width, window.height}; }

// Takes screenshots until the window shows the screen scaled by area into `area`, the
// window being `window` large where that is given; answers how the last look differed.
std::string ShowsTheScreenScaled(WindowProgram& almanor, const PixelRect& area,
                                 std::optional<PixelRect> window = std::nullopt) {
  std::string why;
  Eventually(
      [&] {
        const RgbImage shown = almanor.Display().Capture(almanor.Window());
        const auto shot = almanor.Screenshot();
        if (!shot) return false;
        why = window && WholeOf(shown) != *window ? "not its size yet" : ShownScaled(shown, FrameOf(*shot), area);
        return why.empty();
      },
      Patience);
  return why;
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

  // The window opened at 1280x960, the largest 4:3 size the 1280x1024 screen holds.
  EXPECT_EQ(ShowsTheScreenScaled(almanor, {0, 0, 1280, 960}), "") << "the text in the whole window";

  almanor.Type({F1});
  EXPECT_EQ(almanor.ScreenshotMatchesHeadless(), "") << "the map with its captions";
  // Twice in each direction: every pixel a sharp 2x2 block.
  std::string why;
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
    EXPECT_EQ(ShowsTheScreenScaled(almanor, {shape.x, shape.y, shape.areaWidth, shape.areaHeight},
                                   PixelRect{0, 0, shape.width, shape.height}),
              "")
        << shape.width << "x" << shape.height;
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

// The main thread's wake-ups so far: its voluntary context switches.
long MainThreadWakeUps(pid_t pid) {
  std::ifstream status("/proc/" + std::to_string(pid) + "/status");
  constexpr std::string_view Field = "voluntary_ctxt_switches:";
  for (std::string line; std::getline(status, line);)
    if (line.starts_with(Field)) return std::stol(line.substr(Field.size()));
  return -1;
}

// How often the main thread wakes, counted over a few seconds after a moment to settle.
double WakeUpsPerSecond(pid_t pid) {
  constexpr std::chrono::milliseconds Settle = 500ms, Counted = 3s;
  std::this_thread::sleep_for(Settle);
  const long before = MainThreadWakeUps(pid);
  std::this_thread::sleep_for(Counted);
  return static_cast<double>(MainThreadWakeUps(pid) - before) / std::chrono::duration<double>(Counted).count();
}

TEST(WindowProgram, TheCursorsBlinkDrawsOnlyItsCell) {
  WindowProgram almanor;
  almanor.Type({Char('1'), Return});
  ASSERT_EQ(almanor.ScreenshotMatchesHeadless(), "") << "the abbreviation field";
  // The field's cursor on, and off; nothing else on this screen changes by itself.
  const std::vector<Frame> phases = HeadlessFrames(almanor.Folder(), almanor.TypedSoFar(), LocalTime());
  const PixelRect cursor = testing::ChangedArea(phases[0], phases[1]);
  ASSERT_FALSE(cursor.Empty());
  // The window draws the cell the cursor is in.
  const PixelRect cell{cursor.x / TextCellWidth * TextCellWidth, cursor.y / TextCellHeight * TextCellHeight,
                       TextCellWidth, TextCellHeight};
  const PixelRect expected = AreaScaler(TextFrameWidth, TextFrameHeight, 1280, 960).TargetOf(cell);

  almanor.Display().WatchDrawing(almanor.Window());
  constexpr std::size_t Blinks = 6;
  std::vector<PixelRect> drawn;
  EXPECT_TRUE(Eventually(
      [&] {
        const auto more = almanor.Display().TakeDrawing();
        drawn.insert(drawn.end(), more.begin(), more.end());
        return drawn.size() >= Blinks;
      },
      Patience))
      << "the cursor does not blink";
  for (const PixelRect& rect : drawn) EXPECT_EQ(rect, expected) << "drawn for a blink of the cursor";
}

TEST(WindowProgram, ItsIconIsTheProgramsOwnAndItsClassAlmanor) {
  WindowProgram almanor;
  EXPECT_EQ(almanor.Display().ClassOf(almanor.Window()), "almanor,almanor");
  const RgbImage installed =
      testing::ReadPng(std::filesystem::path(ALMANOR_BINARY_DIR) / "packaging/icons/64x64/almanor.png");
  ASSERT_EQ(installed.width, 64) << "the build made no icon";
  const std::vector<unsigned long> icon = almanor.Display().Numbers(almanor.Window(), "_NET_WM_ICON");
  ASSERT_EQ(icon.size(), 2u + 64 * 64) << "no icon of 64x64 pixels on the window";
  EXPECT_EQ(icon[0], 64u);
  EXPECT_EQ(icon[1], 64u);
  constexpr unsigned long Opaque = 0xFF000000;
  int differing = 0;
  for (int y = 0; y < 64; ++y)
    for (int x = 0; x < 64; ++x) differing += (icon[2 + y * 64 + x] & 0xFFFFFFFF) != (Opaque | PixelOf(installed, x, y));
  EXPECT_EQ(differing, 0) << "pixels of the window's icon that are not the installed icon's";
}

TEST(WindowProgram, FullScreenShowsTheScreenScaledByAreaAndBack) {
  WindowProgram almanor(WindowManager::Openbox);
  almanor.Type({Char('1'), Return, Char('c'), Char('a'), Return});
  ASSERT_EQ(almanor.ScreenshotMatchesHeadless(), "") << "California's facts";
  // The window manager may have trimmed the window to fit its frame on the screen.
  const PixelRect opened = WholeOf(almanor.Display().Capture(almanor.Window()));
  ASSERT_FALSE(opened.Empty()) << "the window lies partly off the screen";
  struct Shape {
    const char* what;
    PixelRect window;
  };
  const std::vector<Shape> shapes = {
      {"full screen", {0, 0, PrivateDisplay::Width, PrivateDisplay::Height}},
      {"back in its window", opened},
  };
  for (const Shape& shape : shapes) {
    almanor.Press("alt+Return");
    EXPECT_EQ(ShowsTheScreenScaled(almanor, ScreenArea(shape.window.width, shape.window.height), shape.window), "")
        << shape.what;
  }
}

TEST(WindowProgram, NothingIsDrawnWhileNobodyCanSeeTheWindowAndAllOfItOnceSeenAgain) {
  WindowProgram almanor(WindowManager::Openbox);
  almanor.Type({Char('1'), Return});
  ASSERT_EQ(almanor.ScreenshotMatchesHeadless(), "") << "the abbreviation field";
  const std::vector<Frame> phases = HeadlessFrames(almanor.Folder(), almanor.TypedSoFar(), LocalTime());
  PrivateDisplay& display = almanor.Display();
  const WindowId window = almanor.Window();
  const pid_t pid = almanor.Program().Pid();
  const PixelRect whole = WholeOf(display.Capture(window));
  ASSERT_FALSE(whole.Empty()) << "the window lies partly off the screen";
  const PixelRect area = ScreenArea(whole.width, whole.height);
  // Seen, the blinking cursor wakes it more than eight times a second.
  EXPECT_GT(WakeUpsPerSecond(pid), 8.0) << "seen";

  WindowId cover = 0;
  struct Hiding {
    const char* what;
    std::function<void()> hide, show;
  };
  const std::vector<Hiding> hidings = {
      {"minimised", [&] { display.Minimise(window); }, [&] { display.Activate(window); }},
      {"covered by another window", [&] { cover = display.CoverTheScreen(); }, [&] { display.TakeAway(cover); }},
  };
  for (const Hiding& hiding : hidings) {
    hiding.hide();
    EXPECT_LE(WakeUpsPerSecond(pid), 2.0) << hiding.what;
    display.WatchDrawing(window);
    hiding.show();
    // At once the whole window, with the screen as it is; then only blinks.
    std::vector<PixelRect> drawn;
    const auto collect = [&] {
      const auto more = display.TakeDrawing();
      drawn.insert(drawn.end(), more.begin(), more.end());
    };
    EXPECT_TRUE(Eventually(
        [&] {
          collect();
          return std::count(drawn.begin(), drawn.end(), whole) > 0;
        },
        10s))
        << hiding.what << ": not drawn again";
    std::this_thread::sleep_for(1s);
    collect();
    EXPECT_EQ(std::count(drawn.begin(), drawn.end(), whole), 1) << hiding.what << ": the whole window drawn again";
    const RgbImage shown = display.Capture(window);
    EXPECT_TRUE(std::any_of(phases.begin(), phases.end(),
                            [&](const Frame& phase) { return ShownScaled(shown, phase, area).empty(); }))
        << hiding.what << ": " << ShownScaled(shown, phases[0], area);
  }
}

TEST(WindowProgram, EveryNoteLastsItsTickTheFirstIncludedIdleAndWithEveryCoreBusy) {
#if defined(__SANITIZE_ADDRESS__)
  // Unoptimised and watched by the sanitizers, a blink of the cursor takes the window longer
  // to show than a tick lasts: no tone can be placed against that.
  GTEST_SKIP() << "note lengths are measured in the optimised build";
#endif
  // The opening tune as the window opens; the same after more than a second of silence,
  // from the device opened again, once the chime is on; the farewell tune.
  const std::vector<std::vector<int>> tunes = {testing::OpeningTune, testing::OpeningTune, testing::ClosingTune};
  constexpr double NoteWithin = 0.05;  // of a tick
  for (const bool busy : {false, true}) {
    const std::string which = busy ? "with every core busy" : "idle";
    testing::PipeCapture capture;
    std::optional<testing::BusyCores> load;
    if (busy) load.emplace();
    WindowProgram almanor(WindowManager::Absent, {{"ALMANOR_SOUND", ""},
                                                  {"SDL_AUDIODRIVER", "disk"},
                                                  {"SDL_DISKAUDIOFILE", capture.Path().string()},
                                                  {"SDL_DISKAUDIODELAY", "6"}});
    const auto notesHeard = [&](std::size_t notes) {
      return Eventually(
          [&] { return testing::FindNotes(capture.Samples(), SdlSpeaker::SampleRate).size() >= notes; }, Patience);
    };
    EXPECT_TRUE(notesHeard(tunes[0].size())) << which << ": no opening tune";
    std::this_thread::sleep_for(1200ms);
    almanor.Type({Char('5'), Return});
    EXPECT_TRUE(notesHeard(tunes[0].size() + tunes[1].size())) << which << ": the chime switched on plays nothing";
    almanor.Type({Char('6'), Return});
    EXPECT_TRUE(notesHeard(tunes[0].size() + tunes[1].size() + tunes[2].size())) << which << ": no farewell tune";
    almanor.Type({Char('x')});
    EXPECT_EQ(almanor.Program().ExitStatus(Patience), 0) << which << ": " << testing::ReadWholeFile(almanor.Log());
    load.reset();
    const auto heard = testing::FindNotes(capture.Samples(), SdlSpeaker::SampleRate);
    EXPECT_EQ(testing::TunesHeardDiffer(heard, tunes, NoteWithin), "") << which;
  }
}

// Started with no terminal: what it says and its exit status.
struct Refusal {
  std::optional<int> status;
  std::string said;
};
testing::Launch Refused(std::vector<std::pair<std::string, std::string>> settings, std::vector<std::string> unset,
                        const std::filesystem::path& folder) {
  settings.push_back({"ALMANOR_PRINTER", "none"});
  settings.push_back({"LSAN_OPTIONS", SanitizerLeaks()});
  testing::Launch launch({Almanor()});
  launch.settings = settings;
  launch.unset = unset;
  launch.directory = folder;
  launch.output = folder / "said";
  return launch;
}

Refusal StartWithout(std::vector<std::pair<std::string, std::string>> settings, std::vector<std::string> unset) {
  testing::TemporaryFolder folder;
  settings.push_back({"ALMANOR_SOUND", "off"});
  const auto status = testing::RunToEnd(Refused(settings, unset, folder.Path()), Patience);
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

TEST(DisplaySetting, NoDisplayIsSaidEveryTimeThoughTheSoundDeviceIsLookedForMeanwhile) {
  // The sound device is looked for beside the program from its start; a sound card that is
  // not there makes the sound library complain, which must reach nobody, while the
  // program's own line must reach its standard error every time.
  constexpr int Runs = 100, AtOnce = 4;
  const std::string said = "almanor: no display to open a window on (neither X11 nor Wayland answers)\n";
  const std::vector<std::string> unset = {"DISPLAY", "WAYLAND_DISPLAY", "XDG_RUNTIME_DIR", "ALMANOR_SOUND",
                                          "SDL_AUDIODRIVER"};
  int right = 0;
  std::string wrong;
  for (int batch = 0; batch < Runs / AtOnce; ++batch) {
    std::vector<testing::TemporaryFolder> folders(AtOnce);
    std::vector<std::unique_ptr<ChildProcess>> runs;
    for (const auto& folder : folders)
      runs.push_back(std::make_unique<ChildProcess>(Refused(
          {{"ALMANOR_DISPLAY", "window"}, {"ALSA_CARD", "almanor_no_such_card"}}, unset, folder.Path())));
    for (int i = 0; i < AtOnce; ++i) {
      const auto status = runs[i]->ExitStatus(Patience);
      const std::string text = testing::ReadWholeFile(folders[i] / "said");
      if (status == 1 && text == said) ++right;
      else wrong = "status " + (status ? std::to_string(*status) : "none") + ", said \"" + text + "\"";
    }
  }
  EXPECT_EQ(right, Runs) << "the last otherwise: " << wrong;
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
