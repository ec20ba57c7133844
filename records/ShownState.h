#pragma once
// A copy of the state the state information screen showed last, for the map offer and the
// map screen's captions.

#include <cstdint>
#include <string>

namespace almanor {

struct ShownState {
  std::string abbreviation;
  std::string name;
  std::string capitalUpper;
  std::int32_t landArea = 0;
  std::int32_t population = 0;
};

}  // namespace almanor
