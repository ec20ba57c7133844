#include "platform/window/WindowPlatform.h"

#include <ctime>

namespace almanor {

namespace {
// How long an empty key poll waits for a key: short enough for the menu clock, long
// enough that a polling loop stays idle.
constexpr std::int64_t PollWaitNanoseconds = 20'000'000;
}  // namespace

std::optional<KeyPress> WindowKeyboard::PollKey() {
  session_.WaitUntil(SteadyNanoseconds() + PollWaitNanoseconds, true);
  return session_.NextKey();
}

KeyPress WindowKeyboard::WaitKey() {
  for (;;) {
    session_.WaitUntil(std::nullopt, true);
    if (const auto key = session_.NextKey()) return *key;
  }
}

WindowClock::WindowClock(WindowSession& session) : session_(session), start_(SteadyNanoseconds()) {}

TimeOfDay WindowClock::Now() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  return {local.tm_hour, local.tm_min};
}

std::uint32_t WindowClock::Ticks() {
  return static_cast<std::uint32_t>((SteadyNanoseconds() - start_) / TickNanoseconds);
}

void WindowClock::WaitForTickChange() {
  const std::int64_t elapsed = SteadyNanoseconds() - start_;
  session_.WaitUntil(start_ + (elapsed / TickNanoseconds + 1) * TickNanoseconds, false);
}

WindowPlatform::WindowPlatform(Printer& printer, Speaker& speaker)
    : services_{screen_, keyboard_, probes_, mouse_, clock_, speaker, printer, files_, graphics_} {
  planes_.onTextMode = [this](bool keep) {
    if (!keep) screen_.SelectTextMode();
  };
}

}  // namespace almanor
