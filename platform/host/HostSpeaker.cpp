/*
 * Chooses the speaker once, at opening: a silent one when sound is switched off, otherwise an
 * SdlSpeaker owning the fallback it turns to without a device.
 */
#include "platform/host/HostSpeaker.h"

#include <cstdlib>
#include <string_view>

#include "platform/host/ConsoleSpeaker.h"
#include "platform/host/SdlSpeaker.h"

namespace almanor {

namespace {

constexpr const char* SoundVariable = "ALMANOR_SOUND";
constexpr std::string_view SoundOff = "off";

class SilentSpeaker final : public Speaker {
 public:
  void ToneOn(int) override {}
  void ToneOff() override {}
};

bool SoundSwitchedOff() {
  const char* setting = std::getenv(SoundVariable);
  // Compares the characters, and exactly: "OFF" leaves the sound on.
  return setting != nullptr && setting == SoundOff;
}

}  // namespace

std::unique_ptr<Speaker> OpenHostSpeaker(const TickMoment& ticks) {
  if (SoundSwitchedOff()) return std::make_unique<SilentSpeaker>();
  std::unique_ptr<Speaker> fallback = ConsoleSpeaker::Open();
  // SdlSpeaker calls its fallback without testing for null.
  if (!fallback) fallback = std::make_unique<SilentSpeaker>();
  return std::make_unique<SdlSpeaker>(std::move(fallback), ticks);
}

}  // namespace almanor
