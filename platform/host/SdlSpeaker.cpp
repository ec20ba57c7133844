#include "platform/host/SdlSpeaker.h"

#include <fcntl.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>

namespace almanor {

namespace {

// Changes are rendered this long after they are made: a few buffers, so that a device
// asking for its buffers early still finds every change already made.
constexpr std::int64_t RenderDelayNanoseconds = 20000000;

std::int64_t Now() {
  return std::chrono::duration_cast<std::chrono::nanoseconds>(
             std::chrono::steady_clock::now().time_since_epoch())
      .count();
}

// The sound libraries beneath SDL print their complaints about a missing sound card on the
// standard error, which is the program's screen; while SDL looks for a device they go nowhere.
class QuietStandardError {
 public:
  QuietStandardError() : saved_(::dup(STDERR_FILENO)) {
    const int nothing = ::open("/dev/null", O_WRONLY | O_CLOEXEC);
    if (nothing >= 0) {
      ::dup2(nothing, STDERR_FILENO);
      ::close(nothing);
    }
  }
  ~QuietStandardError() {
    if (saved_ < 0) return;
    ::dup2(saved_, STDERR_FILENO);
    ::close(saved_);
  }
  QuietStandardError(const QuietStandardError&) = delete;
  QuietStandardError& operator=(const QuietStandardError&) = delete;

 private:
  int saved_;
};

}  // namespace

SdlSpeaker::SdlSpeaker() : renderer_(SampleRate, RenderDelayNanoseconds) {}

std::unique_ptr<SdlSpeaker> SdlSpeaker::Open() {
  std::unique_ptr<SdlSpeaker> speaker(new SdlSpeaker());
  if (!speaker->OpenDevice()) return nullptr;
  return speaker;
}

bool SdlSpeaker::OpenDevice() {
  const QuietStandardError quiet;
  // SDL would otherwise take over SIGINT and SIGTERM and turn them into events nobody reads.
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
  SDL_AudioSpec wanted{};
  wanted.freq = SampleRate;
  wanted.format = AUDIO_S16SYS;
  wanted.channels = 1;
  wanted.samples = BufferFrames;
  wanted.callback = &SdlSpeaker::FillBuffer;
  wanted.userdata = this;
  // No changes allowed: SDL converts to whatever the device plays.
  device_ = SDL_OpenAudioDevice(nullptr, 0, &wanted, nullptr, 0);
  if (device_ == 0) {
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return false;
  }
  SDL_PauseAudioDevice(device_, 0);
  return true;
}

SdlSpeaker::~SdlSpeaker() {
  if (device_ == 0) return;
  SDL_CloseAudioDevice(device_);
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void SdlSpeaker::ToneOn(int hertz) { renderer_.Change(Now(), hertz > 0 ? hertz : 0); }

void SdlSpeaker::ToneOff() { renderer_.Change(Now(), 0); }

void SdlSpeaker::FillBuffer(void* speaker, Uint8* stream, int length) {
  static_cast<SdlSpeaker*>(speaker)->renderer_.Render(
      reinterpret_cast<std::int16_t*>(stream),
      static_cast<std::size_t>(length) / sizeof(std::int16_t), Now());
}

}  // namespace almanor
