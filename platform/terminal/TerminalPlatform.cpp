#include "platform/terminal/TerminalPlatform.h"

#include <cstdlib>
#include <ctime>

namespace almanor {

namespace {
// The wall clock and the monotonic clock are read one after the other: waking this much
// after the computed second makes sure the time of day read then is the new one.
constexpr std::int64_t WallClockSlackNanoseconds = 2'000'000;
constexpr char GraphicsVariable[] = "ALMANOR_GRAPHICS";
}  // namespace

std::optional<KeyPress> TerminalKeyboard::PollKey() {
  session_.WaitUntil(pacing_.TakePollDeadline(), true);
  return session_.NextKey();
}

KeyPress TerminalKeyboard::WaitKey() {
  pacing_.TakePollDeadline();
  for (;;) {
    session_.WaitUntil(std::nullopt, true);
    if (const auto key = session_.NextKey()) return *key;
  }
}

std::uint8_t TerminalKeyboard::LockFlags() {
  const auto flags = session_.LockFlags();
  if (!flags) return 0;
  pacing_.NoteRead(MonotonicNanoseconds() + LockRecheckNanoseconds);
  return *flags;
}

TerminalClock::TerminalClock(TerminalSession& session, PollPacing& pacing)
    : session_(session), pacing_(pacing), start_(MonotonicNanoseconds()) {}

TimeOfDay TerminalClock::Now() {
  timespec wall{};
  clock_gettime(CLOCK_REALTIME, &wall);
  pacing_.NoteRead(NextSecond(MonotonicNanoseconds(), wall.tv_nsec) + WallClockSlackNanoseconds);
  std::tm local{};
  localtime_r(&wall.tv_sec, &local);
  return {local.tm_hour, local.tm_min};
}

std::uint32_t TerminalClock::Ticks() {
  const std::int64_t now = MonotonicNanoseconds();
  pacing_.NoteRead(NextTick(now, start_));
  return static_cast<std::uint32_t>((now - start_) / TickNanoseconds);
}

void TerminalClock::WaitForTickChange() {
  session_.WaitUntil(NextTick(MonotonicNanoseconds(), start_), false);
}

TerminalPlatform::TerminalPlatform(Printer& printer, Speaker& speaker)
    : session_(screen_, graphics_, ParseGraphicsSetting(std::getenv(GraphicsVariable))),
      services_{screen_, keyboard_, probes_, probes_, clock_, speaker, printer, files_, graphics_} {
  planes_.onTextMode = [this](bool keep) {
    if (!keep) screen_.SelectTextMode();
  };
}

}  // namespace almanor
