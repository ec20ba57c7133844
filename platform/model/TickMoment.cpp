#include "platform/model/TickMoment.h"

#include "platform/ClockSound.h"

namespace almanor {

std::int64_t TickMoment::PlaceAt(std::int64_t now) const {
  if (tickStart_ && now >= *tickStart_ && now - *tickStart_ < TickNanoseconds) return *tickStart_;
  return now;
}

}  // namespace almanor
