// screen-frames: runs the whole program on the headless platform with a key script and
// writes the frames a VGA would show at chosen moments, as PNG files. The window and web
// tests compare what they show with these.
//
//   screen-frames [--in DIR] OUT_DIR STEP...
//
// The program runs in DIR (default: the current directory, where it looks for maps). Each
// frame:NAME step writes OUT_DIR/NAME.png when the program next waits for a key, with every
// blinking part in its visible phase. The menu clock reads 9:00 am.

#include <filesystem>
#include <iostream>
#include <string>
#include <string_view>
#include <variant>

#include "app/StartUp.h"
#include "platform/headless/HeadlessPlatform.h"
#include "platform/model/VgaFrame.h"
#include "platform/png/FramePng.h"
#include "tools/screen-frames/KeyScript.h"

namespace almanor {

namespace {

constexpr std::string_view Usage = "usage: screen-frames [--in DIR] OUT_DIR STEP...";

Frame FrameShown(HeadlessPlatform& platform) {
  if (platform.graphics.InGraphicsMode()) return RenderPictureFrame(platform.graphics);
  return RenderTextFrame(platform.screen, BlinkPhase{});
}

struct Run {
  explicit Run(const std::string& directory) : platform(directory) {}
  HeadlessPlatform platform;
  ProgramContext ctx{platform.Services()};
  int failures = 0;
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
      if (WriteFramePng(FrameShown(run.platform), file.string())) return;
      std::cerr << "screen-frames: " << file.string() << ": cannot be written\n";
      ++run.failures;
    });
  }
}

int Main(int argc, char** argv) {
  int next = 1;
  std::string directory = ".";
  if (argc > 2 && std::string_view(argv[1]) == "--in") {
    directory = argv[2];
    next = 3;
  }
  if (next >= argc) {
    std::cerr << Usage << "\n";
    return 2;
  }
  const std::filesystem::path out = argv[next++];
  Run run(directory);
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
