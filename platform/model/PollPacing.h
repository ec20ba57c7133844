#pragma once
// How long an empty key poll may block, shared by every backend's clock and keyboard.
//
// The program waits by polling: a loop reads the clock or the lock state, draws what it
// read, and polls the keyboard again. Nothing it can observe changes between two polls
// unless a key arrives or one of the values it read changes on its own. So the backend's
// clock and keyboard note every such read here, each with the first moment its value can
// read differently:
//   - the time of day: the next second of the wall clock (whole seconds, so a clock that
//     is set or jumps is seen within a second, and a new minute at once);
//   - the tick counter: the next tick;
//   - the lock state: where the backend can read it but is not told when it changes, a
//     short re-check (LockRecheckNanoseconds); where locks cannot be read, or each change
//     arrives like a key, nothing is noted.
// An empty poll then blocks until the earliest noted moment, or until a key arrives; when
// nothing was noted since the previous poll, only a key ends it. Every poll, with or
// without a key, starts a new period. Time is the backend's monotonic nanoseconds; this
// model reads no clock of its own. One thread: the program's.

#include <cstdint>
#include <optional>

namespace almanor {

constexpr std::int64_t NanosecondsPerSecond = 1'000'000'000;
// How soon a lock state that can only be read is read again.
constexpr std::int64_t LockRecheckNanoseconds = 50'000'000;

class PollPacing {
 public:
  // The program read a value that can next change at `moment`.
  void NoteRead(std::int64_t moment);
  // Called by every poll: the moment an empty poll may block until (a key ends it
  // sooner), or nothing to block until a key. Forgets what was noted.
  std::optional<std::int64_t> TakePollDeadline();

 private:
  std::optional<std::int64_t> earliest_;
};

// When a time of day read at `now`, `intoSecond` nanoseconds after its wall-clock second
// began, can next read differently.
std::int64_t NextSecond(std::int64_t now, std::int64_t intoSecond);
// When a tick counter started at `start` next changes after `now`.
std::int64_t NextTick(std::int64_t now, std::int64_t start);

}  // namespace almanor
