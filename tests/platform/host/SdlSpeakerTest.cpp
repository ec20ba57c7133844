// The speaker through SDL, captured by SDL's own file-writing audio driver.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>

#include "platform/headless/HeadlessPlatform.h"
#include "platform/host/HostSpeaker.h"
#include "platform/host/SdlSpeaker.h"
#include "platform/posix/HostClock.h"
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
using namespace std::chrono_literals;
using testing::ReadWholeFile;
using testing::TemporaryFolder;

const auto Tick = std::chrono::nanoseconds(TickNanoseconds);
const double TickSeconds = std::chrono::duration<double>(Tick).count();

// Sleeps most of the way and spins the rest, for a precise moment.
void WaitUntil(Steady::time_point deadline) {
  std::this_thread::sleep_until(deadline - 2ms);
  while (Steady::now() < deadline) {
  }
}

// Where SDL has no device the tones go here; it counts them.
struct FallbackSpeaker final : Speaker {
  void ToneOn(int) override { ++tones; }
  void ToneOff() override {}
  std::atomic<int> tones{0};
};

// The SDL speaker with a fallback the test can look at, placing its tones on the ticks a
// clock notes in `ticks`.
struct SdlUnderTest {
  SdlUnderTest() : fallback(new FallbackSpeaker), speaker(std::unique_ptr<Speaker>(fallback), ticks) {}
  TickMoment ticks;
  FallbackSpeaker* fallback;  // owned by the speaker
  SdlSpeaker speaker;
};

void PlayNotes(Speaker& speaker, const std::vector<int>& notes) {
  const auto start = Steady::now();
  for (std::size_t i = 0; i < notes.size(); ++i) {
    WaitUntil(start + i * Tick);
    speaker.ToneOn(notes[i]);
  }
  WaitUntil(start + notes.size() * Tick);
  speaker.ToneOff();
}

// The host's own clock, whose waits wake late by the given amounts in turn, as a busy
// machine wakes a program late. A wait for a moment already past returns at once.
class LateWakingLoop final : public EventLoop {
 public:
  explicit LateWakingLoop(std::vector<std::chrono::milliseconds> lateness) : lateness_(std::move(lateness)) {}
  void WaitUntil(std::optional<std::int64_t> deadline, bool) override {
    if (!deadline || *deadline <= MonotonicNanoseconds()) return;
    almanor::WaitUntil(Steady::time_point(std::chrono::nanoseconds(*deadline)) + lateness_[waits_++ % lateness_.size()]);
  }
  std::optional<KeyPress> NextKey() override { return std::nullopt; }

 private:
  std::vector<std::chrono::milliseconds> lateness_;
  std::size_t waits_ = 0;
};

// The shell's tune player on real time, sounding through the speaker under test.
struct TuneRun {
  TuneRun(SdlUnderTest& sdl, std::vector<std::chrono::milliseconds> lateness = {0ms})
      : loop(std::move(lateness)),
        clock(loop, pacing, sdl.ticks),
        services{headless.screen, headless.keys,    headless.probes, headless.probes,  clock,
                 sdl.speaker,     headless.printer, headless.files,  headless.graphics} {}
  HeadlessPlatform headless;
  LateWakingLoop loop;
  PollPacing pacing;
  HostClock clock;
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

  std::vector<testing::HeardNote> Heard() const {
    return testing::FindNotes(testing::ReadSamples(ReadWholeFile(capture)), SdlSpeaker::SampleRate);
  }

  TemporaryFolder folder;
  std::filesystem::path capture = folder / "speaker.raw";
};

std::uintmax_t SizeOf(const std::filesystem::path& file) {
  std::error_code error;
  const std::uintmax_t size = std::filesystem::file_size(file, error);
  return error ? 0 : size;
}

// Whether the capture file grows within a second: the device is open and playing.
bool CaptureGrows(const std::filesystem::path& capture) {
  const std::uintmax_t before = SizeOf(capture);
  for (int look = 0; look < 50; ++look) {
    std::this_thread::sleep_for(20ms);
    if (SizeOf(capture) > before) return true;
  }
  return false;
}

// Whether the capture file stops growing within a few seconds: the device has played what it
// was given and closed.
bool CaptureSettles(const std::filesystem::path& capture) {
  for (std::uintmax_t before = SizeOf(capture), look = 0; look < 20; ++look) {
    std::this_thread::sleep_for(300ms);
    const std::uintmax_t now = SizeOf(capture);
    if (now == before) return true;
    before = now;
  }
  return false;
}

// The notes heard from `first` on are the tune's, each for one tick.
void ExpectTune(const std::vector<testing::HeardNote>& heard, std::size_t first, const std::vector<int>& tune,
                const std::string& which) {
  ASSERT_GE(heard.size(), first + tune.size()) << which;
  for (std::size_t i = 0; i < tune.size(); ++i) {
    const auto& note = heard[first + i];
    EXPECT_NEAR(note.hertz, tune[i], tune[i] * 0.02) << which << ", note " << i;
    EXPECT_NEAR(note.seconds, TickSeconds, TickSeconds * 0.01) << which << ", note " << i;
  }
}

TEST_F(DiskAudio, EveryNoteLastsItsTickHoweverLateTheProgramWakesForIt) {
  struct Case {
    const char* what;
    std::vector<std::chrono::milliseconds> lateness;
  };
  const std::vector<Case> cases = {
      {"woken on time", {0ms}},
      {"woken late by a busy machine", {0ms, 17ms, 3ms, 25ms, 8ms, 12ms, 21ms}},
      {"woken later than a whole tick", {0ms, 90ms, 0ms, 140ms, 5ms, 70ms, 0ms}},
  };
  for (const Case& c : cases) {
    std::filesystem::remove(capture);
    {
      SdlUnderTest sdl;
      TuneRun run(sdl, c.lateness);
      std::this_thread::sleep_for(50ms);
      TunePlayer(run.ctx, 9);
      std::this_thread::sleep_for(100ms);
      TunePlayer(run.ctx, 10);
      ASSERT_EQ(sdl.fallback->tones, 0) << "SDL's disk audio driver did not open";
    }
    const auto heard = Heard();
    const std::size_t opening = testing::OpeningTune.size(), closing = testing::ClosingTune.size();
    ASSERT_EQ(heard.size(), opening + closing) << c.what;
    ExpectTune(heard, 0, testing::OpeningTune, std::string(c.what) + ", the opening tune");
    ExpectTune(heard, opening, testing::ClosingTune, std::string(c.what) + ", the farewell tune");
  }
}

TEST_F(DiskAudio, TheLastNoteSoundsWholeThoughTheSpeakerGoesAtOnce) {
  {
    SdlUnderTest sdl;
    TuneRun run(sdl);
    std::this_thread::sleep_for(50ms);
    TunePlayer(run.ctx, 10);
  }
  const auto heard = Heard();
  ASSERT_EQ(heard.size(), testing::ClosingTune.size());
  ExpectTune(heard, 0, testing::ClosingTune, "the farewell tune");
}

TEST_F(DiskAudio, SilenceClosesTheDeviceAndTheNextTuneSoundsWholeFromItsFirstNote) {
  SdlUnderTest sdl;
  TuneRun run(sdl);
  std::this_thread::sleep_for(50ms);
  TunePlayer(run.ctx, 9);
  ASSERT_GT(SizeOf(capture), 0u);
  // Half a second of silence closes it: an open device, even a paused one, goes on writing.
  std::this_thread::sleep_for(1000ms);
  const std::uintmax_t closed = SizeOf(capture);
  std::this_thread::sleep_for(300ms);
  EXPECT_EQ(SizeOf(capture), closed) << "the device still plays silence";
  // Opened again, the driver starts its file afresh: it holds the second tune alone.
  TunePlayer(run.ctx, 10);
  ASSERT_TRUE(CaptureSettles(capture)) << "the device did not close after the tune";
  const auto heard = Heard();
  ASSERT_EQ(heard.size(), testing::ClosingTune.size());
  ExpectTune(heard, 0, testing::ClosingTune, "the tune after the silence");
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
  EXPECT_LT(Steady::now() - start, 2500ms);
}

TEST_F(DiskAudio, SoundSwitchedOffOpensNoDevice) {
  ::setenv("ALMANOR_SOUND", "off", 1);
  {
    const TickMoment ticks;
    auto speaker = OpenHostSpeaker(ticks);
    PlayNotes(*speaker, testing::OpeningTune);
  }
  EXPECT_FALSE(std::filesystem::exists(capture));
}

TEST_F(DiskAudio, NoSoundDeviceMeansSilenceWithoutAMessage) {
  // A sound card that is not there: the sound library would complain on the standard error.
  ::setenv("SDL_AUDIODRIVER", "alsa", 1);
  ::setenv("ALSA_CARD", "almanor_no_such_card", 1);
  const auto errors = folder / "stderr.txt";
  const int saved = ::dup(STDERR_FILENO);
  const int file = ::open(errors.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
  ::dup2(file, STDERR_FILENO);
  ::close(file);
  {
    const TickMoment ticks;
    auto speaker = OpenHostSpeaker(ticks);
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
    const TickMoment ticks;
    auto speaker = OpenHostSpeaker(ticks);
    PlayNotes(*speaker, {1000});
    std::this_thread::sleep_for(100ms);
  }
  const auto heard = Heard();
  ASSERT_EQ(heard.size(), 1u);
  EXPECT_NEAR(heard[0].hertz, 1000, 20);
}

}  // namespace
}  // namespace almanor
