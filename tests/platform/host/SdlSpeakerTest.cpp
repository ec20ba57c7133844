// The speaker through SDL, captured by SDL's own file-writing audio driver.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <string>
#include <thread>

#include "platform/headless/HeadlessPlatform.h"
#include "platform/host/HostSpeaker.h"
#include "platform/host/SdlSpeaker.h"
#include "records/ProgramContext.h"
#include "kit/Chime.h"
#include "tests/support/TemporaryFolder.h"
#include "tests/platform/host/ScopedVariable.h"
#include "tests/platform/host/SilentServer.h"
#include "tests/platform/host/ToneAnalysis.h"
#include "tests/platform/host/TuneNotes.h"

namespace almanor {
namespace {

using Steady = std::chrono::steady_clock;
using testing::ReadWholeFile;
using testing::TemporaryFolder;

const auto Tick = std::chrono::nanoseconds(TickNanoseconds);

// Sleeps most of the way and spins the rest, for a precise moment.
void WaitUntil(Steady::time_point deadline) {
  std::this_thread::sleep_until(deadline - std::chrono::milliseconds(2));
  while (Steady::now() < deadline) {
  }
}

// Where SDL has no device the tones go here; it counts them.
struct FallbackSpeaker final : Speaker {
  void ToneOn(int) override { ++tones; }
  void ToneOff() override {}
  std::atomic<int> tones{0};
};

// The SDL speaker with a fallback the test can look at.
struct SdlUnderTest {
  SdlUnderTest() : fallback(new FallbackSpeaker), speaker(std::unique_ptr<Speaker>(fallback)) {}
  FallbackSpeaker* fallback;  // owned by the speaker
  SdlSpeaker speaker;
};

// A tick wait that returns this late means the test itself lost the processor.
constexpr auto Slip = std::chrono::microseconds(500);

void PlayNotes(Speaker& speaker, const std::vector<int>& notes) {
  const auto start = Steady::now();
  for (std::size_t i = 0; i < notes.size(); ++i) {
    WaitUntil(start + i * Tick);
    speaker.ToneOn(notes[i]);
  }
  WaitUntil(start + notes.size() * Tick);
  speaker.ToneOff();
}

// Real time in ticks of the PC clock. It notes when each tick wait came back, and whether
// every one came back promptly.
class SteadyTickClock final : public Clock {
 public:
  TimeOfDay Now() override { return {}; }
  std::uint32_t Ticks() override {
    return static_cast<std::uint32_t>(FineNanoseconds() / TickNanoseconds);
  }
  void WaitForTickChange() override {
    const std::int64_t next = (FineNanoseconds() / TickNanoseconds + 1) * TickNanoseconds;
    WaitUntilFine(next);
    returns.push_back(FineNanoseconds());
    onTime = onTime && returns.back() - next < std::chrono::nanoseconds(Slip).count();
  }
  std::int64_t FineNanoseconds() override { return Steady::now().time_since_epoch().count(); }
  void WaitUntilFine(std::int64_t deadline) override {
    WaitUntil(Steady::time_point(std::chrono::nanoseconds(deadline)));
  }
  std::vector<std::int64_t> returns;
  bool onTime = true;
};

// The shell's tune player on real time, sounding through the speaker under test.
struct TuneRun {
  explicit TuneRun(Speaker& speaker)
      : services{headless.screen, headless.keys,    headless.probes, headless.probes,  clock,
                 speaker,         headless.printer, headless.files,  headless.graphics} {}
  HeadlessPlatform headless;
  SteadyTickClock clock;
  Platform services;
  ProgramContext ctx{services};
};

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
    ::unsetenv("ALSA_CARD");
  }

  TemporaryFolder folder;
  std::filesystem::path capture = folder / "speaker.raw";
};

constexpr int Attempts = 10;
const double TickSeconds = std::chrono::duration<double>(Tick).count();

std::uintmax_t SizeOf(const std::filesystem::path& file) {
  std::error_code error;
  const std::uintmax_t size = std::filesystem::file_size(file, error);
  return error ? 0 : size;
}

// Whether the capture file grows within a second: the device is open and playing.
bool CaptureGrows(const std::filesystem::path& capture) {
  const std::uintmax_t before = SizeOf(capture);
  for (int look = 0; look < 50; ++look) {
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    if (SizeOf(capture) > before) return true;
  }
  return false;
}

// How long the tune player held each note: from the tick wait before it to the one after.
std::vector<double> HeldSeconds(const std::vector<std::int64_t>& returns, std::size_t first,
                                std::size_t notes) {
  std::vector<double> held;
  for (std::size_t i = first; i < first + notes; ++i)
    held.push_back(static_cast<double>(returns[i + 1] - returns[i]) / 1e9);
  return held;
}

void ExpectTune(const std::vector<testing::HeardNote>& heard, std::size_t first,
                const std::vector<int>& tune, const std::vector<double>& held, bool onTime) {
  for (std::size_t i = 0; i < tune.size(); ++i) {
    const auto& note = heard[first + i];
    const std::string which =
        "note " + std::to_string(i) + " of the tune from " + std::to_string(tune[0]);
    EXPECT_NEAR(note.hertz, tune[i], tune[i] * 0.02) << which;
    EXPECT_NEAR(note.seconds, held[i], TickSeconds * 0.02) << which << ": as long as it was held";
    if (onTime) {
      EXPECT_NEAR(note.seconds, TickSeconds, TickSeconds * 0.02) << which;
    }
  }
}

TEST_F(DiskAudio, TunesSoundAtTheirFrequenciesForOneTickEach) {
  std::vector<std::int64_t> returns;
  bool onTime = false;
  // A busy machine can hold up the test's clock past a tick; then it tries again.
  for (int attempt = 0; attempt < Attempts && !onTime; ++attempt) {
    std::filesystem::remove(capture);
    SdlUnderTest sdl;
    TuneRun run(sdl.speaker);
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    TunePlayer(run.ctx, 9);
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    TunePlayer(run.ctx, 10);
    // The slow device is still catching up with the last notes.
    std::this_thread::sleep_for(std::chrono::milliseconds(250));
    ASSERT_EQ(sdl.fallback->tones, 0) << "SDL's disk audio driver did not open";
    onTime = run.clock.onTime;
    returns = run.clock.returns;
  }
  // Without one prompt run, the notes are held for what the clock gave; they must still
  // sound exactly as long as they were held.
  if (!onTime) std::cerr << "the machine was too busy to hold the notes to the tick\n";
  const auto heard =
      testing::FindNotes(testing::ReadSamples(ReadWholeFile(capture)), SdlSpeaker::SampleRate);
  const std::size_t opening = testing::OpeningTune.size(), closing = testing::ClosingTune.size();
  ASSERT_EQ(heard.size(), opening + closing);
  ASSERT_EQ(returns.size(), opening + 1 + closing + 1)
      << "one tick wait before and after each note";
  ExpectTune(heard, 0, testing::OpeningTune, HeldSeconds(returns, 0, opening), onTime);
  ExpectTune(heard, opening, testing::ClosingTune, HeldSeconds(returns, opening + 1, closing),
             onTime);
}

// Plays a tune on real time through a fresh speaker that goes as soon as the tune ends, and
// answers how long each note was held; tries again while the machine is too busy to hold
// every note to its tick.
std::vector<double> PlayAndLeave(std::int16_t tune, std::size_t notes,
                                 const std::filesystem::path& capture) {
  std::vector<double> held;
  bool onTime = false;
  for (int attempt = 0; attempt < Attempts && !onTime; ++attempt) {
    std::filesystem::remove(capture);
    SdlUnderTest sdl;
    TuneRun run(sdl.speaker);
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    TunePlayer(run.ctx, tune);
    onTime = run.clock.onTime;
    held = HeldSeconds(run.clock.returns, 0, notes);
  }
  return held;
}

TEST_F(DiskAudio, TheLastNoteSoundsWholeThoughTheSpeakerGoesAtOnce) {
  const auto& tune = testing::ClosingTune;
  const std::vector<double> held = PlayAndLeave(10, tune.size(), capture);
  const auto heard =
      testing::FindNotes(testing::ReadSamples(ReadWholeFile(capture)), SdlSpeaker::SampleRate);
  ASSERT_EQ(heard.size(), tune.size());
  ExpectTune(heard, 0, tune, held, false);
}

TEST_F(DiskAudio, SilenceClosesTheDeviceAndTheNextTuneSoundsWholeFromItsFirstNote) {
  SdlUnderTest sdl;
  TuneRun run(sdl.speaker);
  std::this_thread::sleep_for(std::chrono::milliseconds(50));
  TunePlayer(run.ctx, 9);
  ASSERT_GT(SizeOf(capture), 0u);
  // Half a second of silence closes it: an open device, even a paused one, goes on writing.
  std::this_thread::sleep_for(std::chrono::milliseconds(1000));
  const std::uintmax_t closed = SizeOf(capture);
  std::this_thread::sleep_for(std::chrono::milliseconds(300));
  EXPECT_EQ(SizeOf(capture), closed) << "the device still plays silence";
  // Opened again, the driver starts its file afresh: it holds the second tune alone.
  const std::size_t before = run.clock.returns.size();
  TunePlayer(run.ctx, 10);
  const auto held = HeldSeconds(run.clock.returns, before, testing::ClosingTune.size());
  std::this_thread::sleep_for(std::chrono::milliseconds(250));
  const auto heard =
      testing::FindNotes(testing::ReadSamples(ReadWholeFile(capture)), SdlSpeaker::SampleRate);
  ASSERT_EQ(heard.size(), testing::ClosingTune.size());
  ExpectTune(heard, 0, testing::ClosingTune, held, false);
  EXPECT_EQ(sdl.fallback->tones, 0);
}

TEST_F(DiskAudio, NoSoundDeviceSendsTheTonesToTheFallback) {
  ::setenv("SDL_AUDIODRIVER", "alsa", 1);
  ::setenv("ALSA_CARD", "almanor_no_such_card", 1);
  SdlUnderTest sdl;
  // SDL gives up on its own thread; from then on the fallback sounds.
  for (int note = 0; note < 100 && sdl.fallback->tones == 0; ++note) PlayNotes(sdl.speaker, {1000});
  EXPECT_GT(sdl.fallback->tones, 0);
}

TEST_F(DiskAudio, ASoundServerThatNeverAnswersHoldsNothingUp) {
  testing::SilentServer server;
  testing::ScopedVariable pulse("PULSE_SERVER", "tcp:" + server.Address());
  ::setenv("SDL_AUDIODRIVER", "pulseaudio", 1);
  const auto start = Steady::now();
  {
    SdlUnderTest sdl;
    PlayNotes(sdl.speaker, testing::OpeningTune);
  }
  // The tune's own six ticks, and the half second the speaker waits for its device's thread.
  EXPECT_LT(Steady::now() - start, std::chrono::milliseconds(2500));
}

TEST_F(DiskAudio, SoundSwitchedOffOpensNoDevice) {
  ::setenv("ALMANOR_SOUND", "off", 1);
  {
    auto speaker = OpenHostSpeaker();
    PlayNotes(*speaker, testing::OpeningTune);
  }
  EXPECT_FALSE(std::filesystem::exists(capture));
}

TEST_F(DiskAudio, NoSoundDeviceMeansSilenceWithoutAMessage) {
  // A sound card that is not there: the sound library complains on the standard error.
  ::setenv("SDL_AUDIODRIVER", "alsa", 1);
  ::setenv("ALSA_CARD", "almanor_no_such_card", 1);
  const auto errors = folder / "stderr.txt";
  const int saved = ::dup(STDERR_FILENO);
  const int file = ::open(errors.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
  ::dup2(file, STDERR_FILENO);
  ::close(file);
  {
    auto speaker = OpenHostSpeaker();
    PlayNotes(*speaker, {1000});
  }
  ::dup2(saved, STDERR_FILENO);
  ::close(saved);
  EXPECT_EQ(ReadWholeFile(errors), "");
}

TEST_F(DiskAudio, LeavesTheSignalsToTheProgram) {
  SdlUnderTest sdl;
  // Once the first samples are written, SDL has started.
  PlayNotes(sdl.speaker, {1000});
  ASSERT_TRUE(CaptureGrows(capture));
  for (int signal : {SIGINT, SIGTERM}) {
    struct sigaction action {};
    ::sigaction(signal, nullptr, &action);
    EXPECT_EQ(action.sa_handler, SIG_DFL) << "signal " << signal;
  }
}

TEST_F(DiskAudio, TheHostSpeakerIsSdlWhenADeviceOpens) {
  {
    auto speaker = OpenHostSpeaker();
    PlayNotes(*speaker, {1000});
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
  }
  const auto heard =
      testing::FindNotes(testing::ReadSamples(ReadWholeFile(capture)), SdlSpeaker::SampleRate);
  ASSERT_EQ(heard.size(), 1u);
  EXPECT_NEAR(heard[0].hertz, 1000, 20);
}

}  // namespace
}  // namespace almanor
