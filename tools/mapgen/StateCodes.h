#pragma once
// The fifty states' names as the boundary data spells them, with their postal codes.

#include <array>
#include <optional>
#include <string_view>

namespace almanor::mapgen {

struct StateCode {
  std::string_view name;
  std::string_view abbreviation;
};

extern const std::array<StateCode, 50> StateCodes;

std::optional<std::string_view> AbbreviationOf(std::string_view name);

// Alaska and Hawaii are insets placed beside the other 48: what lies next to them in the
// data is not their neighbourhood, so they are drawn alone and kept off the others' maps.
bool IsInset(std::string_view abbreviation);

}  // namespace almanor::mapgen
