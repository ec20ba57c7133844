// The time the VGA frame renderer takes for a whole text frame and a whole picture frame, and
// what a display then spends on it: redrawing what a blink changed, scaling all of it to its size.
// Run by hand: build/bench/frame-bench

#include <benchmark/benchmark.h>

#include "platform/model/AreaScaler.h"
#include "platform/model/FrameTracker.h"
#include "platform/model/VgaFrame.h"

using namespace almanor;

namespace {

// Every character and every attribute, blinking ones among them, with a block cursor.
TextScreenModel EveryCharacterScreen() {
  TextScreenModel screen;
  for (int row = 1; row <= ScreenRows; ++row)
    for (int column = 1; column <= ScreenColumns; ++column) {
      const int i = (row - 1) * ScreenColumns + (column - 1);
      screen.WriteCell(row, column, MakeCell(static_cast<std::uint8_t>(i), static_cast<std::uint8_t>(i * 7)));
    }
  screen.SetCursorShape(CursorShape::Block);
  screen.PlaceCursor(12, 40);
  return screen;
}

VgaPlanes StripedPicture() {
  VgaPlanes planes;
  planes.SetVideoMode(video_mode::Graphics640x480, false);
  for (int plane = 0; plane < 4; ++plane) {
    planes.SetPlaneEnable(static_cast<std::uint8_t>(1 << plane));
    for (std::uint32_t offset = 0; offset < PlaneBytes; ++offset)
      planes.WriteByte(offset, static_cast<std::uint8_t>(offset * (plane + 3)));
  }
  return planes;
}

void TextFrame(benchmark::State& state) {
  const TextScreenModel screen = EveryCharacterScreen();
  for (auto _ : state) benchmark::DoNotOptimize(RenderTextFrame(screen, BlinkPhase{}));
}
BENCHMARK(TextFrame)->Unit(benchmark::kMicrosecond);

void TextFrameState(benchmark::State& state) {
  const TextScreenModel screen = EveryCharacterScreen();
  std::int64_t now = 0;
  for (auto _ : state) benchmark::DoNotOptimize(TextFrameStateAt(screen, now += 1'000'000));
}
BENCHMARK(TextFrameState)->Unit(benchmark::kMicrosecond);

void PictureFrame(benchmark::State& state) {
  const VgaPlanes planes = StripedPicture();
  for (auto _ : state) benchmark::DoNotOptimize(RenderPictureFrame(planes));
}
BENCHMARK(PictureFrame)->Unit(benchmark::kMicrosecond);

// A blink phase after another, as the displays take them: the cells that changed redrawn.
void BlinkThroughTheTracker(benchmark::State& state) {
  const TextScreenModel screen = EveryCharacterScreen();
  VgaPlanes planes;
  const ObservedGraphics graphics(planes);
  const StatusNotice notice;
  FrameTracker tracker(screen, graphics, notice);
  std::int64_t now = 0;
  tracker.ChangedPart(now);
  for (auto _ : state) {
    now = tracker.NextBlinkChange(now).value_or(now + 1);
    benchmark::DoNotOptimize(tracker.ChangedPart(now));
  }
}
BENCHMARK(BlinkThroughTheTracker)->Unit(benchmark::kMicrosecond);

// The whole text frame scaled to a window's area: width and height.
void ScaleWholeTextFrame(benchmark::State& state) {
  const Frame frame = RenderTextFrame(EveryCharacterScreen(), BlinkPhase{});
  const int width = static_cast<int>(state.range(0)), height = static_cast<int>(state.range(1));
  const AreaScaler scaler(frame.width, frame.height, width, height);
  std::vector<std::uint32_t> target(static_cast<std::size_t>(width) * height);
  for (auto _ : state) scaler.Scale(frame, {0, 0, width, height}, target.data(), width);
}
BENCHMARK(ScaleWholeTextFrame)->Args({1280, 960})->Args({1386, 1040})->Args({1440, 1080})->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
