#include "platform/host/ConsoleSpeaker.h"

#include <fcntl.h>
#include <linux/kd.h>
#include <sys/ioctl.h>

namespace almanor {

namespace {
// The console's tone ioctl takes a divisor of the timer's input clock.
constexpr int TimerInputHertz = 1193182;
}  // namespace

std::unique_ptr<ConsoleSpeaker> ConsoleSpeaker::Open() {
  Descriptor terminal(::open("/dev/tty", O_WRONLY | O_NOCTTY | O_CLOEXEC));
  char keyboardType = 0;
  // Only a virtual console answers the keyboard type question.
  if (!terminal.IsOpen() || ::ioctl(terminal.Get(), KDGKBTYPE, &keyboardType) != 0) return nullptr;
  return std::unique_ptr<ConsoleSpeaker>(new ConsoleSpeaker(std::move(terminal)));
}

ConsoleSpeaker::~ConsoleSpeaker() { ToneOff(); }

void ConsoleSpeaker::ToneOn(int hertz) {
  if (hertz <= 0) return ToneOff();
  ::ioctl(console_.Get(), KIOCSOUND, TimerInputHertz / hertz);
}

void ConsoleSpeaker::ToneOff() { ::ioctl(console_.Get(), KIOCSOUND, 0); }

}  // namespace almanor
