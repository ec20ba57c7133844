// The speaker through SDL, captured by SDL's own file-writing audio driver.
#include "platform/host/SdlSpeaker.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <thread>

#include "platform/host/HostSpeaker.h"
#include "tests/host/TemporaryFolder.h"
#include "tests/host/ToneAnalysis.h"
#include "tests/host/TuneNotes.h"

namespace almanor {
namespace {

using Clock = std::chrono::steady_clock;
using testing::ReadWholeFile;
using testing::TemporaryFolder;

const auto Tick = std::chrono::nanoseconds(TickNanoseconds);

// Sleeps most of the way and spins the rest, as the program's own tick waits do.
void WaitUntil(Clock::time_point deadline) {
  std::this_thread::sleep_until(deadline - std::chrono::milliseconds(2));
  while (Clock::now() < deadline) {
  }
}

// A change made this long after its moment means the test itself lost the processor.
constexpr auto Slip = std::chrono::microseconds(500);

// Plays the notes a tick each; false when the test could not keep to the moments.
bool PlayTune(Speaker& speaker, const std::vector<int>& tune) {
  const auto start = Clock::now();
  bool onTime = true;
  const auto change = [&](std::size_t note, auto action) {
    const auto moment = start + note * Tick;
    WaitUntil(moment);
    action();
    onTime = onTime && Clock::now() - moment < Slip;
  };
  for (std::size_t i = 0; i < tune.size(); ++i) change(i, [&] { speaker.ToneOn(tune[i]); });
  change(tune.size(), [&] { speaker.ToneOff(); });
  return onTime;
}

class DiskAudio : public ::testing::Test {
 protected:
  void SetUp() override {
    ::setenv("SDL_AUDIODRIVER", "disk", 1);
    ::setenv("SDL_DISKAUDIOFILE", capture.c_str(), 1);
    // The driver paces itself by whole milliseconds per buffer; 6 ms for 5.3 ms of sound
    // makes it a device whose clock runs a little slow, never ahead of ours.
    ::setenv("SDL_DISKAUDIODELAY", "6", 1);
  }
  void TearDown() override {
    ::unsetenv("SDL_AUDIODRIVER");
    ::unsetenv("SDL_DISKAUDIOFILE");
    ::unsetenv("SDL_DISKAUDIODELAY");
    ::unsetenv("ALMANOR_SOUND");
  }

  TemporaryFolder folder;
  std::filesystem::path capture = folder / "speaker.raw";
};

void ExpectTune(const std::vector<testing::HeardNote>& heard, std::size_t first, const std::vector<int>& tune) {
  const double tick = std::chrono::duration<double>(Tick).count();
  for (std::size_t i = 0; i < tune.size(); ++i) {
    const auto& note = heard[first + i];
    EXPECT_NEAR(note.hertz, tune[i], tune[i] * 0.02) << "note " << i << " of the tune from " << tune[0];
    EXPECT_NEAR(note.seconds, tick, tick * 0.02) << "note " << i << " of the tune from " << tune[0];
  }
}

constexpr int Attempts = 10;

TEST_F(DiskAudio, TunesSoundAtTheirFrequenciesForOneTickEach) {
  bool onTime = false;
  // A busy machine can hold up the test between its wait and its change; then it tries again.
  for (int attempt = 0; attempt < Attempts && !onTime; ++attempt) {
    std::filesystem::remove(capture);
    auto speaker = SdlSpeaker::Open();
    ASSERT_NE(speaker, nullptr) << "SDL's disk audio driver did not open: " << SDL_GetError();
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    onTime = PlayTune(*speaker, testing::OpeningTune);
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    onTime = PlayTune(*speaker, testing::ClosingTune) && onTime;
    // The slow device is still catching up with the last notes.
    std::this_thread::sleep_for(std::chrono::milliseconds(250));
  }
  ASSERT_TRUE(onTime) << "the machine was too busy for the test to hold the notes on time";
  const auto heard = testing::FindNotes(testing::ReadSamples(ReadWholeFile(capture)), SdlSpeaker::SampleRate);
  ASSERT_EQ(heard.size(), testing::OpeningTune.size() + testing::ClosingTune.size());
  ExpectTune(heard, 0, testing::OpeningTune);
  ExpectTune(heard, testing::OpeningTune.size(), testing::ClosingTune);
}

TEST_F(DiskAudio, SoundSwitchedOffOpensNoDevice) {
  ::setenv("ALMANOR_SOUND", "off", 1);
  {
    auto speaker = OpenHostSpeaker();
    PlayTune(*speaker, testing::OpeningTune);
  }
  EXPECT_FALSE(std::filesystem::exists(capture));
}

TEST_F(DiskAudio, TheHostSpeakerIsSdlWhenADeviceOpens) {
  {
    auto speaker = OpenHostSpeaker();
    PlayTune(*speaker, {1000});
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
  }
  const auto heard = testing::FindNotes(testing::ReadSamples(ReadWholeFile(capture)), SdlSpeaker::SampleRate);
  ASSERT_EQ(heard.size(), 1u);
  EXPECT_NEAR(heard[0].hertz, 1000, 20);
}

}  // namespace
}  // namespace almanor
