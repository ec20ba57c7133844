/*
 * Waits for tick changes, or until a moment reckoned from a fixed start.
 */
#include "kit/Timing.h"

namespace almanor {

void TickWait(Clock& clock, std::int16_t count) {
  for (std::int16_t i = 0; i < count; ++i) clock.WaitForTickChange();
}

void CalibrateDelay(Clock& clock) {
  // The first wait finds a tick edge; the second lasts from there to the next.
  clock.WaitForTickChange();
  clock.WaitForTickChange();
}

void DelaySchedule::Delay(long units) {
  if (units <= 0) return;
  units_ += units;
  // Dividing the running total, not each wait, keeps rounding from adding up.
  clock_.WaitUntilFine(start_ + units_ * TickNanoseconds / DelayUnitsPerTick);
}

}  // namespace almanor
