/*
 * Keeps the earliest moment noted since the last take, and works out when the next second or tick
 * begins.
 */
#include "platform/model/PollPacing.h"

#include "platform/ClockSound.h"

namespace almanor {

void PollPacing::NoteRead(std::int64_t moment) {
  if (!earliest_ || moment < *earliest_) earliest_ = moment;
}

std::optional<std::int64_t> PollPacing::TakePollDeadline() {
  const std::optional<std::int64_t> deadline = earliest_;
  earliest_.reset();
  return deadline;
}

std::int64_t NextSecond(std::int64_t now, std::int64_t intoSecond) {
  // At 0.3 s into a second this adds 0.7 s; exactly on a second it adds a whole one.
  return now + NanosecondsPerSecond - intoSecond % NanosecondsPerSecond;
}

std::int64_t NextTick(std::int64_t now, std::int64_t start) {
  // The + 1 keeps the result after now even when now falls exactly on a tick.
  return start + ((now - start) / TickNanoseconds + 1) * TickNanoseconds;
}

}  // namespace almanor
