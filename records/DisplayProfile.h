#pragma once
// What start-up found about the display, and the shared texts, fixed for the run.

#include <cstdint>
#include <optional>
#include <string>

namespace almanor {

struct DisplayProfile {
  std::uint16_t adapterFlags = 0;
  int displayClass = 0;  // 1..11
  bool pictureCapable = false;
  bool mousePresent = false;
};

// First results kept by the probes.
struct DisplayDetection {
  std::optional<int> displayClass;
  std::uint16_t adapterFlags = 0;  // kept once non-zero
};

struct SharedTexts {
  std::string programTitle;
  std::string makerName;
  std::string noticeLine;
  std::string contactLine1;
  std::string contactLine2;
};

}  // namespace almanor
