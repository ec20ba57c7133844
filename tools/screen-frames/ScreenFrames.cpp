// screen-frames: runs the whole program on the headless platform with a key script and
// writes the frames a VGA would show at chosen moments, as PNG files. The window and web
// tests compare what they show with these.
//
//   screen-frames [--in DIR] [--size WxH] OUT_DIR STEP...
//
// The program runs in DIR (default: the current directory, where it looks for maps). Each
// frame:NAME step writes OUT_DIR/NAME.png (the folder is made when missing) when the
// program next waits for a key, with every blinking part in its visible phase: the frame
// itself, or with --size scaled to WxH as a display scales it (1280x960 is how a window
// on a 1920x1080 desktop shows either frame, in the monitor's 4:3 shape). The menu clock
// reads 9:00 am.

#include <charconv>
#include <filesystem>
#include <iostream>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>
#include <variant>

#include "app/StartUp.h"
#include "platform/headless/HeadlessPlatform.h"
#include "platform/model/AreaScaler.h"
#include "platform/model/VgaFrame.h"
#include "platform/png/FramePng.h"
#include "tools/screen-frames/KeyScript.h"

namespace almanor {

namespace {

constexpr std::string_view Usage = "usage: screen-frames [--in DIR] [--size WxH] OUT_DIR STEP...";

struct FrameSize {
  int width = 0, height = 0;
};

// "WxH", both at least 1.
std::optional<FrameSize> ParseSize(std::string_view text) {
  FrameSize size;
  const char* end = text.data() + text.size();
  const auto across = std::from_chars(text.data(), end, size.width);
  if (across.ec != std::errc{} || across.ptr == end || *across.ptr != 'x') return std::nullopt;
  const auto down = std::from_chars(across.ptr + 1, end, size.height);
  if (down.ec != std::errc{} || down.ptr != end || size.width < 1 || size.height < 1) return std::nullopt;
  return size;
}

Frame FrameShown(HeadlessPlatform& platform) {
  if (platform.graphics.InGraphicsMode()) return RenderPictureFrame(platform.graphics);
  return RenderTextFrame(platform.screen, BlinkPhase{});
}

struct Run {
  explicit Run(const std::string& directory) : platform(directory) {}
  HeadlessPlatform platform;
  ProgramContext ctx{platform.Services()};
  std::optional<FrameSize> size;
  int failures = 0;

  Frame Shown() {
    Frame frame = FrameShown(platform);
    return size ? Scaled(frame, size->width, size->height) : frame;
  }
};

void AddStep(Run& run, const ScriptStep& step, const std::filesystem::path& out) {
  ScriptedKeyboard& keys = run.platform.keys;
  if (const auto* typed = std::get_if<TypeKeys>(&step)) {
    for (KeyPress key : typed->keys) keys.Key(key);
  } else if (const auto* locks = std::get_if<SetLocks>(&step)) {
    keys.SetLocks(locks->flags);
  } else if (const auto* frame = std::get_if<TakeFrame>(&step)) {
    const std::filesystem::path file = out / (frame->name + ".png");
    keys.Then([&run, file] {
      if (WriteFramePng(run.Shown(), file.string())) return;
      std::cerr << "screen-frames: " << file.string() << ": cannot be written\n";
      ++run.failures;
    });
  }
}

int Main(int argc, char** argv) {
  int next = 1;
  std::string directory = ".";
  std::optional<FrameSize> size;
  for (; next + 1 < argc; next += 2) {
    const std::string_view option = argv[next];
    if (option == "--in") {
      directory = argv[next + 1];
    } else if (option == "--size") {
      size = ParseSize(argv[next + 1]);
      if (!size) {
        std::cerr << "screen-frames: not a size: " << argv[next + 1] << "\n" << Usage << "\n";
        return 2;
      }
    } else {
      break;
    }
  }
  if (next >= argc) {
    std::cerr << Usage << "\n";
    return 2;
  }
  const std::filesystem::path out = argv[next++];
  std::error_code error;
  std::filesystem::create_directories(out, error);
  if (error) {
    std::cerr << "screen-frames: " << out.string() << ": " << error.message() << "\n";
    return 1;
  }
  Run run(directory);
  run.size = size;
  for (; next < argc; ++next) {
    const auto step = ParseStep(argv[next]);
    if (!step) {
      std::cerr << "screen-frames: not a step: " << argv[next] << "\n" << Usage << "\n";
      return 2;
    }
    AddStep(run, *step, out);
  }
  try {
    StartUp(run.ctx);
  } catch (const ScriptExhausted&) {
    // The script's end: the program waits for a key no one will type.
  }
  return run.failures == 0 ? 0 : 1;
}

}  // namespace

}  // namespace almanor

int main(int argc, char** argv) { return almanor::Main(argc, argv); }
