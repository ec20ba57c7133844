// What a blinking cursor costs a desktop window, for each way of bringing pixels to it:
//   gpu      the frame as a texture, scaled by the renderer (whole factors, then linear),
//            all of it presented at every change;
//   texture  the window-sized picture scaled here into a streaming texture, only the
//            changed rectangle updated, the whole texture presented;
//   surface  scaled here into the window's own surface (SDL's native framebuffer, shared
//            memory on X11), only the changed rectangle updated;
//   surface-gl  the same through the texture framebuffer SDL picks on X11 by default.
// The window shows a text screen at WIDTHxHEIGHT (or the whole screen) on $DISPLAY and
// its cursor blinks as the VGA's does for SECONDS; the process's CPU time and the
// wake-ups of all its threads (the renderer's among them) are counted meanwhile.
//
//   window-present-bench METHOD [SECONDS] [WIDTHxHEIGHT|full]

#include <SDL.h>
#include <sys/resource.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "platform/model/AreaScaler.h"
#include "platform/model/ScreenArea.h"
#include "platform/model/TextScreenModel.h"
#include "platform/model/VgaFrame.h"

using namespace almanor;
using Steady = std::chrono::steady_clock;

namespace {

// The integer division gives 114,285,714 ns, about 114 ms for each half of the blink; a run of 10
// seconds therefore holds 87 cursor changes.
constexpr auto BlinkHalf = std::chrono::nanoseconds(8'000'000'000LL / 70);
// Both count from one, as the text screen does. TextScreen() and CursorCell() must share them, or
// the updated rectangle would miss the cell that changes.
constexpr int CursorRow = 12, CursorColumn = 40;

enum class Method { Gpu, Texture, Surface, SurfaceGl };

// Running totals since the process began, so only the difference between two readings means
// anything.
struct Usage {
  double cpuSeconds;
  long wakeUps;
};

// Takes CPU time for the whole process from getrusage, but adds up the context switches thread by
// thread from /proc. A voluntary switch is a thread giving up its core to wait, so it stands for
// one later wake-up.
Usage Now() {
  rusage self{};
  getrusage(RUSAGE_SELF, &self);
  long wakeUps = 0;
  for (const auto& task : std::filesystem::directory_iterator("/proc/self/task")) {
    std::ifstream status(task.path() / "status");
    // Matching at position 0 keeps out the "nonvoluntary_ctxt_switches:" line, which contains the
    // same words. The prefix is 24 characters long, and stol skips the blank space after it.
    for (std::string line; std::getline(status, line);)
      if (line.rfind("voluntary_ctxt_switches:", 0) == 0) wakeUps += std::stol(line.substr(24));
  }
  const auto seconds = [](const timeval& t) { return static_cast<double>(t.tv_sec) + t.tv_usec / 1e6; };
  return {seconds(self.ru_utime) + seconds(self.ru_stime), wakeUps};
}

// Draws the complete screen for one cursor phase. The frames for true and false are built alike,
// so they differ at the cursor's cell alone. That cell lies within the text printed on row 12.
Frame TextScreen(bool cursorOn) {
  TextScreenModel screen;
  screen.SelectColours(15, 1);
  screen.ClearScreen();
  for (int row = 2; row <= 24; row += 2) {
    screen.PlaceCursor(row, 3);
    screen.Print("Abbreviation of the state: (type ZZ for all fifty in turn)", false);
  }
  screen.PlaceCursor(CursorRow, CursorColumn);
  return RenderTextFrame(screen, {true, cursorOn});
}

// In pixels of the unscaled frame, counted from zero: column 40 and row 12 start at 39 cell widths
// and 11 cell heights.
PixelRect CursorCell() {
  return {(CursorColumn - 1) * TextCellWidth, (CursorRow - 1) * TextCellHeight, TextCellWidth, TextCellHeight};
}

PixelRect Moved(PixelRect rect, const PixelRect& by) { return {rect.x + by.x, rect.y + by.y, rect.width, rect.height}; }

// Keeps the window's layout (area_, scaler_) and whatever buffers its method needs between calls.
// Resized() derives the layout, and Show() relies on it. The window belongs to the caller.
class Presenter {
 public:
  Presenter(SDL_Window* window, Method method) : window_(window), method_(method) {
    // The surface methods go without a renderer because SDL does not allow a window's surface and
    // a renderer to be used together. Resized() follows, since it needs renderer_ to create the
    // texture.
    if (method == Method::Gpu || method == Method::Texture) renderer_ = SDL_CreateRenderer(window, -1, 0);
    Resized();
  }

  void Resized() {
    int width = 0, height = 0;
    SDL_GetWindowSizeInPixels(window_, &width, &height);
    area_ = ScreenArea(width, height);
    scaler_ = AreaScaler(TextFrameWidth, TextFrameHeight, area_.width, area_.height);
    if (method_ == Method::Texture) {
      // A texture's size is fixed when it is created, so a new window size needs a new one.
      if (texture_) SDL_DestroyTexture(texture_);
      texture_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGB888, SDL_TEXTUREACCESS_STREAMING, area_.width,
                                   area_.height);
      // Neither the new texture nor the zeroed buffer holds a picture yet. The whole frame must be
      // shown after Resized() before an update of the cursor's cell is enough.
      scaled_.assign(static_cast<std::size_t>(area_.width) * area_.height, 0);
    }
  }

  // TargetOf() turns the changed rectangle from frame pixels into pixels of the scaled picture.
  // The gpu method ignores it and sends the whole frame.
  void Show(const Frame& frame, const PixelRect& changed) {
    switch (method_) {
      case Method::Gpu: return ShowByGpu(frame);
      case Method::Texture: return ShowInTexture(frame, scaler_->TargetOf(changed));
      case Method::Surface:
      case Method::SurfaceGl: return ShowOnSurface(frame, scaler_->TargetOf(changed));
    }
  }

 private:
  void ShowByGpu(const Frame& frame) {
    // The textures are made at the first call, when the frame's size is known, and reused
    // afterwards.
    if (!frameTexture_) {
      frameTexture_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGB888, SDL_TEXTUREACCESS_STREAMING, frame.width,
                                        frame.height);
      SDL_SetTextureScaleMode(frameTexture_, SDL_ScaleModeNearest);
      // Whole factors, rounded down: a 720x400 frame in a 1280x960 area would give 1 and 2. The
      // lower bound of 1 keeps the target from having no size when the area is smaller than the
      // frame.
      const int x = std::max(1, area_.width / frame.width), y = std::max(1, area_.height / frame.height);
      enlarged_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGB888, SDL_TEXTUREACCESS_TARGET, frame.width * x,
                                    frame.height * y);
      SDL_SetTextureScaleMode(enlarged_, SDL_ScaleModeLinear);
    }
    SDL_UpdateTexture(frameTexture_, nullptr, frame.pixels.data(), frame.width * 4);
    // First pass: nearest-pixel enlargement into enlarged_, which keeps the edges sharp. The
    // second pass below stretches that linearly to the area, so only the remaining fraction is
    // blurred.
    SDL_SetRenderTarget(renderer_, enlarged_);
    SDL_RenderCopy(renderer_, frameTexture_, nullptr, nullptr);
    SDL_SetRenderTarget(renderer_, nullptr);
    // After a present the back buffer's contents are undefined, so it is cleared and drawn in
    // full, including any border around the area.
    SDL_RenderClear(renderer_);
    const SDL_Rect to{area_.x, area_.y, area_.width, area_.height};
    SDL_RenderCopy(renderer_, enlarged_, nullptr, &to);
    SDL_RenderPresent(renderer_);
  }

  void ShowInTexture(const Frame& frame, const PixelRect& target) {
    scaler_->Scale(frame, target, scaled_.data(), area_.width);
    const SDL_Rect rect{target.x, target.y, target.width, target.height};
    // SDL wants the address of the rectangle's first pixel and the row pitch in bytes. With an
    // area 1280 wide, a target at (650, 400) starts 400 * 1280 + 650 = 512,650 pixels into
    // scaled_.
    SDL_UpdateTexture(texture_, &rect, scaled_.data() + target.y * area_.width + target.x, area_.width * 4);
    SDL_RenderClear(renderer_);
    const SDL_Rect to{area_.x, area_.y, area_.width, area_.height};
    SDL_RenderCopy(renderer_, texture_, nullptr, &to);
    SDL_RenderPresent(renderer_);
  }

  void ShowOnSurface(const Frame& frame, const PixelRect& target) {
    // Asked for at each call because SDL invalidates the surface when the window is resized.
    SDL_Surface* surface = SDL_GetWindowSurface(window_);
    if (!surface || surface->format->format != SDL_PIXELFORMAT_RGB888) {
      std::fprintf(stderr, "no surface of 32-bit pixels: %s\n", SDL_GetError());
      std::exit(1);
    }
    // Scale() works in coordinates of the picture, so its origin is moved to the area's corner.
    // The row step comes from the pitch, which may be wider than the visible row.
    auto* pixels = static_cast<std::uint32_t*>(surface->pixels) + area_.y * (surface->pitch / 4) + area_.x;
    scaler_->Scale(frame, target, pixels, surface->pitch / 4);
    // SDL expects the rectangle in window coordinates, so the area's offset is added here too.
    const PixelRect on = Moved(target, area_);
    const SDL_Rect rect{on.x, on.y, on.width, on.height};
    SDL_UpdateWindowSurfaceRects(window_, &rect, 1);
  }

  SDL_Window* window_;
  Method method_;
  SDL_Renderer* renderer_ = nullptr;
  SDL_Texture* frameTexture_ = nullptr;
  SDL_Texture* enlarged_ = nullptr;
  SDL_Texture* texture_ = nullptr;
  std::vector<std::uint32_t> scaled_;
  PixelRect area_;
  // Empty until Resized() knows the window's size, which the constructor sees to.
  std::optional<AreaScaler> scaler_;
};

int Fail(const std::string& why) {
  std::fprintf(stderr, "window-present-bench: %s\n", why.c_str());
  return 1;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) return Fail("usage: window-present-bench gpu|texture|surface|surface-gl [SECONDS] [WIDTHxHEIGHT|full]");
  const std::string_view name = argv[1];
  const Method method = name == "gpu"       ? Method::Gpu
                        : name == "texture" ? Method::Texture
                        : name == "surface" ? Method::Surface
                                            : Method::SurfaceGl;
  // The choice above sends every unrecognised name to SurfaceGl, so the name is checked once more
  // here.
  if (method == Method::SurfaceGl && name != "surface-gl") return Fail("unknown method " + std::string(name));
  const int seconds = argc > 2 ? std::stoi(argv[2]) : 10;
  const std::string size = argc > 3 ? argv[3] : "1280x960";
  int width = 1280, height = 960;
  const bool full = size == "full";
  if (!full && std::sscanf(size.c_str(), "%dx%d", &width, &height) != 2) return Fail("bad size " + size);

  // Leaves SIGINT to its default action, so Ctrl+C ends the run. SDL would otherwise turn it into
  // a quit event, which drain() does not handle.
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  // Has to be set before the window's surface is first requested, as SDL chooses the kind of
  // framebuffer then.
  if (method == Method::Surface) SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return Fail(SDL_GetError());
  SDL_Window* window = SDL_CreateWindow("present bench", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                                        full ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
  if (!window) return Fail(SDL_GetError());
  Presenter presenter(window, method);
  // Rendered ahead of the measurement, so the cost of drawing text stays out of the result.
  const Frame on = TextScreen(true), off = TextScreen(false);
  const PixelRect whole{0, 0, TextFrameWidth, TextFrameHeight};

  // A second to settle: the window mapped, its first frames drawn.
  auto drain = [&](Steady::time_point until) {
    SDL_Event event;
    // A timeout returns 0 and ends the loop. The wait is clamped at zero because the deadline may
    // already have passed, and a negative timeout would not mean "do not wait".
    while (SDL_WaitEventTimeout(&event, static_cast<int>(std::max<long>(
                                            0, std::chrono::duration_cast<std::chrono::milliseconds>(
                                                   until - Steady::now()).count()))) == 1) {
      if (event.type == SDL_WINDOWEVENT && event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
        presenter.Resized();
        presenter.Show(on, whole);
      }
      // Without this check a steady stream of events could hold the loop past its deadline.
      if (Steady::now() >= until) break;
    }
  };
  presenter.Show(on, whole);
  drain(Steady::now() + std::chrono::seconds(1));
  presenter.Show(on, whole);

  const Usage before = Now();
  const auto start = Steady::now();
  bool cursorOn = true;
  // Each deadline is reckoned from the start and not from the present moment, so late wake-ups do
  // not add up.
  for (auto next = start + BlinkHalf; next < start + std::chrono::seconds(seconds); next += BlinkHalf) {
    drain(next);
    cursorOn = !cursorOn;
    presenter.Show(cursorOn ? on : off, CursorCell());
  }
  const Usage after = Now();
  const double elapsed = std::chrono::duration<double>(Steady::now() - start).count();
  int shownWidth = 0, shownHeight = 0;
  SDL_GetWindowSizeInPixels(window, &shownWidth, &shownHeight);
  // For example, 0.25 s of CPU time over 10 s elapsed prints as 2.50% of a core.
  std::printf("%-10s %4dx%-4d %6.2f%% of a core, %7.1f wake-ups/s in all threads\n", argv[1], shownWidth, shownHeight,
              100 * (after.cpuSeconds - before.cpuSeconds) / elapsed, (after.wakeUps - before.wakeUps) / elapsed);
  return 0;
}
