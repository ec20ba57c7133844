#pragma once
// The clock (time of day, the 18.2 Hz tick counter, a fine monotonic count) and the speaker.

#include <cstdint>

namespace almanor {

struct TimeOfDay {
  int hour = 0;    // 0..23
  int minute = 0;  // 0..59
};

// One clock tick lasts 65536 / 1193182 seconds.
constexpr std::int64_t TickNanoseconds = 54925493;

class Clock {
 public:
  virtual ~Clock() = default;
  virtual TimeOfDay Now() = 0;
  // The BIOS tick counter; changes about 18.2 times per second.
  virtual std::uint32_t Ticks() = 0;
  // Returns once the low byte of the tick counter has changed from its value at the call.
  virtual void WaitForTickChange() = 0;
  // Monotonic nanoseconds, for the fine delay.
  virtual std::int64_t FineNanoseconds() = 0;
  // Returns once FineNanoseconds() has reached the deadline.
  virtual void WaitUntilFine(std::int64_t deadline) = 0;
};

class Speaker {
 public:
  virtual ~Speaker() = default;
  // A square wave at the frequency sounds until the next ToneOn or ToneOff.
  virtual void ToneOn(int hertz) = 0;
  virtual void ToneOff() = 0;
};

}  // namespace almanor
