#pragma once
// The fifty states' names as the boundary data spells them, their postal codes and where
// their capitals are.

#include <array>
#include <string_view>

namespace almanor::mapgen {

// Degrees east and north.
struct GeoPoint {
  double longitude = 0, latitude = 0;
};

struct StateCode {
  std::string_view name;
  std::string_view abbreviation;
  GeoPoint capital;
};

extern const std::array<StateCode, 50> StateCodes;

const StateCode* FindState(std::string_view name);

// Alaska and Hawaii are insets placed beside the other 48: what lies next to them in the
// data is not their neighbourhood, so they are drawn alone and kept off the others' maps.
bool IsInset(std::string_view abbreviation);

}  // namespace almanor::mapgen
