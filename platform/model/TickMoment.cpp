#include "platform/model/TickMoment.h"

#include <algorithm>

namespace almanor {

void TickMoment::TickBegan(std::int64_t start, std::int64_t ended) { last_ = Wait{start, std::max(start, ended)}; }

bool TickMoment::WithinATickOfTheWait(std::int64_t now) const {
  return last_ && now >= last_->tickStart && now - last_->ended < TickNanoseconds;
}

std::int64_t TickMoment::PlaceAt(std::int64_t now) const { return WithinATickOfTheWait(now) ? last_->tickStart : now; }

// A tick further past than the speaker can still place a tone at is not gone back to: the
// tune goes on late as a whole instead (after a suspended program is resumed, say).
std::optional<std::int64_t> TickMoment::ContinuedTick(std::int64_t now) const {
  if (!WithinATickOfTheWait(now)) return std::nullopt;
  const std::int64_t next = last_->tickStart + TickNanoseconds;
  if (now - next > LongestMendedWakeNanoseconds) return std::nullopt;
  return next;
}

}  // namespace almanor
