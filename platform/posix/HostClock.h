#pragma once
// The clock of the real machine, waited on through a backend's event loop: the local time
// of day, the tick counter counted from the start, the monotonic clock. Every read is noted
// with PollPacing, so that an empty key poll sleeps until what was read can change; every
// tick wait with TickMoment, so that the speaker places a tone on the tick it belongs to.

#include <cstdint>

#include "platform/ClockSound.h"
#include "platform/model/EventLoop.h"
#include "platform/model/PollPacing.h"
#include "platform/model/TickMoment.h"

namespace almanor {

// Nanoseconds on the monotonic clock.
std::int64_t MonotonicNanoseconds();

class HostClock : public Clock {
 public:
  HostClock(EventLoop& loop, PollPacing& pacing, TickMoment& ticks);
  TimeOfDay Now() override;
  std::uint32_t Ticks() override;
  void WaitForTickChange() override;
  std::int64_t FineNanoseconds() override { return MonotonicNanoseconds(); }
  void WaitUntilFine(std::int64_t deadline) override;

 private:
  EventLoop& loop_;
  PollPacing& pacing_;
  TickMoment& ticks_;
  std::int64_t start_;
};

}  // namespace almanor
