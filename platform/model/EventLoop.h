#pragma once
// What a backend's event loop offers the clock and keyboard every backend shares: waits
// that first show what the screen models changed, and the keys read meanwhile.

#include <cstdint>
#include <optional>

#include "platform/ConsoleKeyboard.h"

namespace almanor {

class EventLoop {
 public:
  virtual ~EventLoop() = default;
  // Shows what changed, then waits until the deadline (monotonic nanoseconds; none: for
  // ever) or, when untilKey, until a key waits.
  virtual void WaitUntil(std::optional<std::int64_t> deadline, bool untilKey) = 0;
  virtual std::optional<KeyPress> NextKey() = 0;
};

}  // namespace almanor
