#include "platform/terminal/TerminalPlatform.h"

#include <cstdlib>
#include <ctime>

namespace almanor {

namespace {
// How long an empty key poll waits for a key: short enough for the menu clock, long
// enough that a polling loop stays idle.
constexpr std::int64_t PollWaitNanoseconds = 20'000'000;
constexpr char GraphicsVariable[] = "ALMANOR_GRAPHICS";
}  // namespace

std::optional<KeyPress> TerminalKeyboard::PollKey() {
  session_.WaitUntil(MonotonicNanoseconds() + PollWaitNanoseconds, true);
  return session_.NextKey();
}

KeyPress TerminalKeyboard::WaitKey() {
  for (;;) {
    session_.WaitUntil(std::nullopt, true);
    if (const auto key = session_.NextKey()) return *key;
  }
}

TerminalClock::TerminalClock(TerminalSession& session)
    : session_(session), start_(MonotonicNanoseconds()) {}

TimeOfDay TerminalClock::Now() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  return {local.tm_hour, local.tm_min};
}

std::uint32_t TerminalClock::Ticks() {
  return static_cast<std::uint32_t>((MonotonicNanoseconds() - start_) / TickNanoseconds);
}

void TerminalClock::WaitForTickChange() {
  const std::int64_t elapsed = MonotonicNanoseconds() - start_;
  session_.WaitUntil(start_ + (elapsed / TickNanoseconds + 1) * TickNanoseconds, false);
}

TerminalPlatform::TerminalPlatform(Printer& printer, Speaker& speaker, StatusNotice& notice)
    : session_(screen_, graphics_, ParseGraphicsSetting(std::getenv(GraphicsVariable)), notice),
      services_{screen_, keyboard_, probes_, probes_, clock_, speaker, printer, files_, graphics_} {
  planes_.onTextMode = [this](bool keep) {
    if (!keep) screen_.SelectTextMode();
  };
}

}  // namespace almanor
