/*
 * Turns a 24-hour time into 12-hour text: 0:05 gives " 12:05 am ", 12:00 gives " 12:00 pm " and
 * 13:07 gives " 1:07 pm ".
 */
#include "kit/MenuClock.h"

namespace almanor {

std::string MenuClock(TimeOfDay time) {
  int hour = time.hour;
  const char* suffix = "am";
  if (hour > 11) {
    suffix = "pm";
    if (hour > 12) hour -= 12;
  }
  if (hour == 0) hour = 12;
  const std::string minutes = (time.minute < 10 ? "0" : "") + std::to_string(time.minute);
  return " " + std::to_string(hour) + ":" + minutes + " " + suffix + " ";
}

}  // namespace almanor
