#pragma once
// The speaker through SDL audio: 48,000 Hz mono signed 16-bit samples in small buffers.
//
// The device lives on a thread of its own, so that the program never waits for it: a sound
// server that is slow, or takes the connection and never answers, cannot hold up the first
// screen. Tones made before the device is open sound once it is, whole and a little late as a
// whole (see ToneRenderer). The device is closed after a short silence, so that silence costs
// no wake-ups at all, and opened again for the next tone, whose start is never clipped. Each
// tone is placed on the tick it belongs to (see TickMoment), not when a busy machine let the
// program get to it. When the speaker goes, the sound already made plays out first, for no
// longer than it lasts. Where SDL finds no device, the tones go to the fallback speaker.

#include <memory>

#include "platform/ClockSound.h"
#include "platform/model/TickMoment.h"

namespace almanor {

class SdlSpeaker final : public Speaker {
 public:
  SdlSpeaker(std::unique_ptr<Speaker> fallback, const TickMoment& ticks);
  ~SdlSpeaker() override;
  SdlSpeaker(const SdlSpeaker&) = delete;
  SdlSpeaker& operator=(const SdlSpeaker&) = delete;

  void ToneOn(int hertz) override;
  void ToneOff() override;

  static constexpr int SampleRate = 48000;
  static constexpr int BufferFrames = 256;  // 5.3 ms

 private:
  struct Device;  // shared with the device's thread, which may outlive the speaker
  std::shared_ptr<Device> device_;
  std::unique_ptr<Speaker> fallback_;
  const TickMoment& ticks_;
};

}  // namespace almanor
