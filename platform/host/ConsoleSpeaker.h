#pragma once
// The Linux console's own tone generator, for a console with no audio device.

#include <memory>

#include "platform/ClockSound.h"
#include "platform/host/Descriptor.h"

namespace almanor {

class ConsoleSpeaker final : public Speaker {
 public:
  // Nothing unless the controlling terminal is a Linux virtual console.
  static std::unique_ptr<ConsoleSpeaker> Open();
  ~ConsoleSpeaker() override;

  void ToneOn(int hertz) override;
  void ToneOff() override;

 private:
  explicit ConsoleSpeaker(Descriptor console) : console_(std::move(console)) {}
  Descriptor console_;
};

}  // namespace almanor
