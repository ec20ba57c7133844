#pragma once
// The first answers of the display classification, kept so that later calls probe nothing.

#include <cstdint>
#include <optional>

namespace almanor {

struct KeptProbeResults {
  std::optional<int> displayClass;
  std::uint16_t adapterFlags = 0;  // kept once non-zero
};

}  // namespace almanor
