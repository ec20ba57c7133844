#pragma once
// The 12-hour clock the menu selector shows while it waits.

#include <string>

#include "platform/ClockSound.h"

namespace almanor {

// " 9:05 am ": the hour without a leading zero, always ending in a blank.
std::string MenuClock(TimeOfDay time);

}  // namespace almanor
