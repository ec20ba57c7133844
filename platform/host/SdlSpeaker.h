#pragma once
// The speaker through SDL audio: 48,000 Hz mono signed 16-bit samples in small buffers.
//
// The device lives on a thread of its own, so that the program never waits for it: a sound
// server that is slow, or takes the connection and never answers, cannot hold up the first
// screen. Tones made before the device is open sound once it is, a little late (see
// ToneRenderer). The device is closed after a short silence, so that silence costs no
// wake-ups at all, and opened again for the next tone, whose start is never clipped. When the
// speaker goes, the sound already made plays out first, for no longer than it lasts.
// Where SDL finds no device, the tones go to the fallback speaker instead.

#include <memory>

#include "platform/ClockSound.h"

namespace almanor {

class SdlSpeaker final : public Speaker {
 public:
  explicit SdlSpeaker(std::unique_ptr<Speaker> fallback);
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
};

}  // namespace almanor
