#include "platform/posix/HostClock.h"

#include <ctime>

namespace almanor {

namespace {
// The wall clock and the monotonic clock are read one after the other: waking this much
// after the computed second makes sure the time of day read then is the new one.
constexpr std::int64_t WallClockSlackNanoseconds = 2'000'000;
// A fine wait sleeps until this long before its deadline and spins the rest, so that a
// wake-up the scheduler delays on a busy machine still ends the wait on time.
constexpr std::int64_t SpinNanoseconds = 2'000'000;
}  // namespace

std::int64_t MonotonicNanoseconds() {
  timespec now{};
  clock_gettime(CLOCK_MONOTONIC, &now);
  return now.tv_sec * NanosecondsPerSecond + now.tv_nsec;
}

HostClock::HostClock(EventLoop& loop, PollPacing& pacing, TickMoment& ticks)
    : loop_(loop), pacing_(pacing), ticks_(ticks), start_(MonotonicNanoseconds()) {}

TimeOfDay HostClock::Now() {
  timespec wall{};
  clock_gettime(CLOCK_REALTIME, &wall);
  pacing_.NoteRead(NextSecond(MonotonicNanoseconds(), wall.tv_nsec) + WallClockSlackNanoseconds);
  std::tm local{};
  localtime_r(&wall.tv_sec, &local);
  return {local.tm_hour, local.tm_min};
}

std::uint32_t HostClock::Ticks() {
  const std::int64_t now = MonotonicNanoseconds();
  pacing_.NoteRead(NextTick(now, start_));
  return static_cast<std::uint32_t>((now - start_) / TickNanoseconds);
}

void HostClock::WaitUntilFine(std::int64_t deadline) {
  loop_.WaitUntil(deadline - SpinNanoseconds, false);
  while (MonotonicNanoseconds() < deadline) {
  }
}

void HostClock::WaitForTickChange() {
  // The PC shows what the program wrote as it writes it; here the screen is shown first, so
  // that the tick waited for is one that begins after it is on view, however long showing it
  // took (a new screen before a tune, on a slow display). Within a tune the wait is for the
  // tick after the last one, though a late wake-up may have left it behind already.
  loop_.WaitUntil(MonotonicNanoseconds(), false);
  const std::int64_t now = MonotonicNanoseconds();
  const std::int64_t next = ticks_.ContinuedTick(now).value_or(NextTick(now, start_));
  loop_.WaitUntil(next, false);
  ticks_.TickBegan(next, MonotonicNanoseconds());
}

}  // namespace almanor
