#include "platform/host/SdlSpeaker.h"

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <thread>

#include "platform/host/QuietSoundLibraries.h"
#include "platform/host/ToneRenderer.h"

namespace almanor {

namespace {

using Steady = std::chrono::steady_clock;
using Nanoseconds = std::chrono::nanoseconds;

// Changes are rendered this long after the moment they are placed at: a tone goes on the tick
// it belongs to, however late a busy machine woke the program from its wait for it, within
// the longest wake-up mended, and a few buffers, which a device asking for its buffers early
// needs as well. Only tunes sound, each after its screen is shown, so the lag is never heard.
constexpr std::int64_t RenderDelayNanoseconds = LongestMendedWakeNanoseconds + 10'000'000;
// Silence this long after the last change closes the device; the last tone has long played.
constexpr auto QuietTail = std::chrono::milliseconds(500);
// The device opened at the start waits this much longer for the first tone: the opening
// tune follows the first screen, which a window takes a while to show, and it sounds from a
// device already open rather than one being opened again.
constexpr auto FirstToneWait = std::chrono::seconds(2);
// What a device holds beyond the samples handed to it, at most: a few of its buffers.
constexpr auto DeviceLatency = std::chrono::milliseconds(16);
// When the speaker goes: how long the sound already made may take to play out beyond its own
// length (a device that a busy machine holds up hands its buffers over late), and how long
// the device's thread is waited for before it is left to finish.
constexpr auto PlayOutSlack = std::chrono::milliseconds(250);
constexpr auto FarewellWait = std::chrono::milliseconds(500);
constexpr auto PlayOutPoll = std::chrono::milliseconds(1);
constexpr const char* DeviceThreadName = "sound device";

std::int64_t Now() {
  return std::chrono::duration_cast<Nanoseconds>(Steady::now().time_since_epoch()).count();
}

Steady::time_point At(std::int64_t nanoseconds) { return Steady::time_point(Nanoseconds(nanoseconds)); }

}  // namespace

struct SdlSpeaker::Device {
  ToneRenderer renderer{SampleRate, RenderDelayNanoseconds};

  std::mutex mutex;
  std::condition_variable changed;  // a tone wanted, the speaker going, the thread done
  std::int64_t lastChange = 0;      // of the program's tone, and what it was
  int lastHertz = 0;
  std::int64_t quietFrom = 0;  // the silence that closes the device counts from here
  std::int64_t closedAt = 0;   // a change after this wants the device open
  SDL_AudioDeviceID id = 0;
  bool unavailable = false;  // SDL found no device: the fallback sounds
  bool ending = false;
  bool finished = false;

  void Run();
  bool Start();
  bool Open();
  Steady::time_point QuietUntil() const;
  void PlayOut();
  void Close(std::unique_lock<std::mutex>& lock);
  static void FillBuffer(void* device, Uint8* stream, int length);
  static int RunShared(void* shared);
};

int SdlSpeaker::Device::RunShared(void* shared) {
  const std::unique_ptr<std::shared_ptr<Device>> device(static_cast<std::shared_ptr<Device>*>(shared));
  (*device)->Run();
  return 0;
}

// Opening and closing happen here, never on the program's thread.
void SdlSpeaker::Device::Run() {
  std::unique_lock lock(mutex);
  if (!ending) {
    lock.unlock();
    const bool started = Start();
    lock.lock();
    unavailable = !started;
  }
  while (!ending && !unavailable) {
    if (id == 0 && lastChange <= closedAt) {
      changed.wait(lock);
    } else if (id == 0) {
      lock.unlock();
      const bool opened = Open();
      lock.lock();
      unavailable = !opened;
    } else if (Steady::now() < QuietUntil()) {
      changed.wait_until(lock, QuietUntil());
    } else {
      Close(lock);
    }
  }
  if (id != 0) {
    lock.unlock();
    PlayOut();
    lock.lock();
    Close(lock);
  }
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
  finished = true;
  changed.notify_all();
}

// While a tone sounds, the device stays; after it, until the tail of silence has passed.
Steady::time_point SdlSpeaker::Device::QuietUntil() const {
  return (lastHertz != 0 ? Steady::now() : At(quietFrom)) + QuietTail;
}

bool SdlSpeaker::Device::Start() {
  QuietSoundLibraries();
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0 || !Open()) return false;
  const std::lock_guard guard(mutex);
  if (lastChange == 0)
    quietFrom = Now() + std::chrono::duration_cast<Nanoseconds>(FirstToneWait).count();
  return true;
}

bool SdlSpeaker::Device::Open() {
  SDL_AudioSpec wanted{};
  wanted.freq = SampleRate;
  wanted.format = AUDIO_S16SYS;
  wanted.channels = 1;
  wanted.samples = BufferFrames;
  wanted.callback = &Device::FillBuffer;
  wanted.userdata = this;
  // No changes allowed: SDL converts to whatever the device plays.
  const SDL_AudioDeviceID opened = SDL_OpenAudioDevice(nullptr, 0, &wanted, nullptr, 0);
  if (opened != 0) {
    renderer.Resume();
    SDL_PauseAudioDevice(opened, 0);
  }
  const std::lock_guard guard(mutex);
  id = opened;
  quietFrom = Now();
  return opened != 0;
}

// Until the samples of the last change have been handed over and the device has played them,
// and never longer than the sound still to be rendered lasts, and a little.
void SdlSpeaker::Device::PlayOut() {
  std::int64_t last = 0;
  {
    const std::lock_guard guard(mutex);
    last = lastChange;
  }
  const Nanoseconds queued(std::max<std::int64_t>(0, last - renderer.RenderedUntil()));
  const auto limit = Steady::now() + queued + DeviceLatency + PlayOutSlack;
  while (renderer.RenderedUntil() <= last && Steady::now() < limit)
    std::this_thread::sleep_for(PlayOutPoll);
  std::this_thread::sleep_until(std::min(Steady::now() + DeviceLatency, limit));
}

// A tone begun from here on waits for the next device: the closing one would never play it.
void SdlSpeaker::Device::Close(std::unique_lock<std::mutex>& lock) {
  const SDL_AudioDeviceID closing = id;
  closedAt = Now();
  renderer.Hold();
  lock.unlock();
  SDL_CloseAudioDevice(closing);
  lock.lock();
  id = 0;
}

void SdlSpeaker::Device::FillBuffer(void* device, Uint8* stream, int length) {
  static_cast<Device*>(device)->renderer.Render(
      reinterpret_cast<std::int16_t*>(stream),
      static_cast<std::size_t>(length) / sizeof(std::int16_t), Now());
}

// An SDL thread, so that SDL frees what it keeps for the thread when the thread ends.
SdlSpeaker::SdlSpeaker(std::unique_ptr<Speaker> fallback, const TickMoment& ticks)
    : device_(std::make_shared<Device>()), fallback_(std::move(fallback)), ticks_(ticks) {
  // SDL's start is not safe on two threads at once, and a window starts SDL's video on the
  // program's thread while the device's thread starts its audio: the events both of them
  // start are started here first. SDL would take over SIGINT and SIGTERM with them, and turn
  // them into events nobody reads.
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  SDL_InitSubSystem(SDL_INIT_EVENTS);
  auto* shared = new std::shared_ptr<Device>(device_);
  SDL_Thread* thread = SDL_CreateThread(&Device::RunShared, DeviceThreadName, shared);
  if (thread) {
    SDL_DetachThread(thread);
    return;
  }
  delete shared;
  device_->unavailable = true;
  device_->finished = true;
}

// A device that is still being opened (a sound server that never answers) is not waited for:
// its thread finishes on its own, the device it shares kept alive until then.
SdlSpeaker::~SdlSpeaker() {
  std::unique_lock lock(device_->mutex);
  device_->ending = true;
  device_->changed.notify_all();
  device_->changed.wait_for(lock, FarewellWait, [this] { return device_->finished; });
}

void SdlSpeaker::ToneOn(int hertz) {
  const int sounding = hertz > 0 ? hertz : 0;
  const std::int64_t now = Now();
  std::unique_lock lock(device_->mutex);
  if (device_->unavailable) {
    lock.unlock();
    return sounding > 0 ? fallback_->ToneOn(sounding) : fallback_->ToneOff();
  }
  if (sounding == device_->lastHertz) return;
  // The sound goes on the tick the tone belongs to; the device's opening and closing go by
  // the moment of the call.
  device_->renderer.Change(ticks_.PlaceAt(now), sounding);
  device_->lastChange = now;
  device_->lastHertz = sounding;
  device_->quietFrom = now;
  // The device's thread waits for the silence to end, or to last long enough to close.
  device_->changed.notify_all();
}

void SdlSpeaker::ToneOff() { ToneOn(0); }

}  // namespace almanor
