#pragma once
// When a tone the program starts is meant to sound. The program starts each note of a tune
// right after waiting for the clock's next tick, meaning it to begin with that tick, however
// late a busy machine lets the program wake from the wait. So the clock notes the tick each
// of its tick waits ended on, and a tone started while that tick lasts is placed at the
// tick's start; any other at the moment it is started. Times are monotonic nanoseconds; one
// thread, the program's.

#include <cstdint>
#include <optional>

namespace almanor {

class TickMoment {
 public:
  // A tick wait ended: the tick waited for began at `start`.
  void TickBegan(std::int64_t start) { tickStart_ = start; }
  // The moment for a tone started at `now`.
  std::int64_t PlaceAt(std::int64_t now) const;

 private:
  std::optional<std::int64_t> tickStart_;
};

}  // namespace almanor
