#pragma once
// The speaker through SDL audio: 48,000 Hz mono signed 16-bit samples in small buffers.

#include <SDL.h>

#include <memory>

#include "platform/ClockSound.h"
#include "platform/host/ToneRenderer.h"

namespace almanor {

class SdlSpeaker final : public Speaker {
 public:
  // Nothing when SDL finds no audio device that opens.
  static std::unique_ptr<SdlSpeaker> Open();
  ~SdlSpeaker() override;
  SdlSpeaker(const SdlSpeaker&) = delete;
  SdlSpeaker& operator=(const SdlSpeaker&) = delete;

  void ToneOn(int hertz) override;
  void ToneOff() override;

  static constexpr int SampleRate = 48000;
  static constexpr int BufferFrames = 256;  // 5.3 ms

 private:
  SdlSpeaker();
  bool OpenDevice();
  static void FillBuffer(void* speaker, Uint8* stream, int length);

  ToneRenderer renderer_;
  SDL_AudioDeviceID device_ = 0;
};

}  // namespace almanor
