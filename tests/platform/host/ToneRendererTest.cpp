#include <gtest/gtest.h>

#include "platform/ClockSound.h"
#include "platform/host/ToneRenderer.h"
#include "tests/platform/host/ToneAnalysis.h"
#include "tests/platform/host/TuneNotes.h"

namespace almanor {
namespace {

using testing::FindNotes;

constexpr int Rate = 48000;
constexpr std::int64_t Delay = 20000000;
constexpr std::int64_t Millisecond = 1000000;

struct Device {
  std::size_t frames;  // asked for at each call
  double speed;        // its sample clock against ours
};

constexpr std::int64_t TuneStart = 100 * Millisecond;

// Plays a tune into the renderer, from TuneStart, while a simulated device asks for buffers
// from `opened` on, and answers the samples.
std::vector<std::int16_t> Play(const std::vector<int>& tune, Device device, std::int64_t opened = 0) {
  ToneRenderer renderer(Rate, Delay);
  std::vector<std::int16_t> samples;
  const std::int64_t start = TuneStart;
  std::int64_t now = opened;
  std::size_t note = 0;
  const std::int64_t end = start + static_cast<std::int64_t>(tune.size()) * TickNanoseconds;
  // The device asks until the tune has played, however late it began.
  while (now < std::max(opened, start) + (end - start) + 300 * Millisecond) {
    // The program's changes that fall before this buffer is asked for.
    while (note <= tune.size() &&
           start + static_cast<std::int64_t>(note) * TickNanoseconds <= now) {
      const std::int64_t at = start + static_cast<std::int64_t>(note) * TickNanoseconds;
      renderer.Change(at, note < tune.size() ? tune[note] : 0);
      ++note;
    }
    std::vector<std::int16_t> buffer(device.frames);
    renderer.Render(buffer.data(), buffer.size(), now);
    samples.insert(samples.end(), buffer.begin(), buffer.end());
    now +=
        static_cast<std::int64_t>(static_cast<double>(device.frames) * 1e9 / Rate / device.speed);
  }
  return samples;
}

TEST(ToneRenderer, EveryNoteLastsItsTickWhateverTheBuffersAndTheDeviceClock) {
  const double tick = static_cast<double>(TickNanoseconds) / 1e9;
  // Buffers up to the renderer's delay long (960 frames: 20 ms), clocks a little slow or fast.
  for (const Device device :
       {Device{256, 1.0}, Device{960, 1.0}, Device{64, 1.0}, Device{256, 0.9}, Device{480, 1.03}}) {
    for (const auto& tune : {testing::OpeningTune, testing::ClosingTune}) {
      const auto notes = FindNotes(Play(tune, device), Rate);
      ASSERT_EQ(notes.size(), tune.size()) << device.frames << " frames, speed " << device.speed;
      for (std::size_t i = 0; i < tune.size(); ++i) {
        EXPECT_NEAR(notes[i].hertz, tune[i], tune[i] * 0.01)
            << "note " << i << ", " << device.frames;
        EXPECT_NEAR(notes[i].seconds, tick, tick * 0.01) << "note " << i << ", " << device.frames;
      }
    }
  }
}

TEST(ToneRenderer, ATuneBegunBeforeTheDeviceOpenedSoundsWholeLateAsAWhole) {
  const double tick = static_cast<double>(TickNanoseconds) / 1e9;
  const auto& tune = testing::OpeningTune;
  struct Case {
    std::int64_t opened;  // after the tune began
    std::size_t passedOver;  // its first notes, too old to catch up with
  };
  const std::vector<Case> cases = {
      {7 * Millisecond, 0},    // within the first note
      {51 * Millisecond, 0},   // at the end of it
      {139 * Millisecond, 0},  // two notes and more
      {ToneRenderer::LongestCatchUpNanoseconds + Delay, 0},
      // Each note one tick: the fifth begins more than the longest catch-up before the
      // first buffer, the sixth less.
      {ToneRenderer::LongestCatchUpNanoseconds + Delay + 5 * TickNanoseconds - 1, 5},
  };
  for (const Case& c : cases) {
    const std::vector<std::int16_t> samples = Play(tune, Device{256, 1.0}, TuneStart + c.opened);
    const auto notes = FindNotes(samples, Rate);
    const std::string which = "opened " + std::to_string(c.opened / Millisecond) + " ms late";
    ASSERT_EQ(notes.size(), tune.size() - c.passedOver) << which;
    // A device that asks for samples only after the first note's moment has passed begins
    // with the note; each sounds for its tick.
    if (c.opened > Delay) {
      EXPECT_NE(samples[0], 0) << which;
    }
    for (std::size_t i = 0; i < notes.size(); ++i) {
      EXPECT_NEAR(notes[i].hertz, tune[c.passedOver + i], tune[c.passedOver + i] * 0.01) << which << ", note " << i;
      EXPECT_NEAR(notes[i].seconds, tick, tick * 0.01) << which << ", note " << i;
    }
  }
}

TEST(ToneRenderer, WhileHeldBuffersAreSilentAndAToneWaitsToSoundWhole) {
  ToneRenderer renderer(Rate, Delay);
  std::vector<std::int16_t> buffer(256);
  renderer.Render(buffer.data(), buffer.size(), 100 * Millisecond);
  // The device is closing when a tone begins: its last buffers stay silent.
  renderer.Hold();
  renderer.Change(150 * Millisecond, 1000);
  std::vector<std::int16_t> held(2400);
  renderer.Render(held.data(), held.size(), 200 * Millisecond);
  EXPECT_TRUE(std::all_of(held.begin(), held.end(), [](std::int16_t s) { return s == 0; }));
  // Opened again 80 ms later: the tone from its start, for as long as it was held.
  renderer.Change(150 * Millisecond + TickNanoseconds, 0);
  renderer.Resume();
  std::vector<std::int16_t> samples(9600);
  for (std::size_t i = 0; i < samples.size(); i += buffer.size())
    renderer.Render(samples.data() + i, std::min(buffer.size(), samples.size() - i), 230 * Millisecond);
  const auto notes = FindNotes(samples, Rate);
  ASSERT_EQ(notes.size(), 1u);
  EXPECT_NE(samples[0], 0);
  EXPECT_NEAR(notes[0].seconds, static_cast<double>(TickNanoseconds) / 1e9, 1.0 / Rate);
}

TEST(ToneRenderer, SilenceIsZeroAndAToneIsASquareWave) {
  ToneRenderer renderer(Rate, Delay);
  std::vector<std::int16_t> buffer(480);
  renderer.Render(buffer.data(), buffer.size(), 100 * Millisecond);
  EXPECT_TRUE(std::all_of(buffer.begin(), buffer.end(), [](std::int16_t s) { return s == 0; }));
  renderer.Change(100 * Millisecond, 1000);
  // This buffer begins the delay before its call, 10 ms before the change.
  renderer.Render(buffer.data(), buffer.size(), 110 * Millisecond);
  // 1000 Hz at 48,000 samples a second: 24 samples up, 24 down, from the change on.
  const std::size_t first = 10 * Rate / 1000;
  EXPECT_EQ(buffer[first - 1], 0);
  for (std::size_t i = first; i < buffer.size(); ++i)
    EXPECT_EQ(buffer[i],
              ((i - first) / 24) % 2 == 0 ? ToneRenderer::Amplitude : -ToneRenderer::Amplitude)
        << i;
}

}  // namespace
}  // namespace almanor
