#pragma once
// What start-up found about the display, fixed for the run.

#include <cstdint>

namespace almanor {

struct DisplayProfile {
  std::uint16_t adapterFlags = 0;
  int displayClass = 0;  // 1..11
  bool pictureCapable = false;
  bool mousePresent = false;
};

}  // namespace almanor
