#pragma once
// The built-in facts of the fifty states, one row per state number.

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

namespace almanor {

constexpr int StateCount = 50;

struct TemperatureRow {
  std::string_view place;
  std::int16_t januaryLow;
  std::int16_t julyLow;
  std::int16_t januaryHigh;
  std::int16_t julyHigh;
};

struct StateRow {
  std::string_view abbreviation;
  std::string_view name;
  std::string_view capital;
  std::string_view admittedOn;
  std::string_view admittedYear;
  std::int16_t admissionOrder;
  std::int32_t population;
  std::int16_t populationRank;
  std::int32_t landArea;
  std::string_view landAreaRank;
  std::string_view highestPoint;
  std::int16_t highestElevation;
  std::string_view bird;
  std::string_view flower;
  std::string_view nickname;
  TemperatureRow firstTemperatures;
  std::optional<TemperatureRow> secondTemperatures;  // only the ten states with two places
};

// Row k-1 holds state number k.
extern const std::array<StateRow, StateCount> StateFactTable;

}  // namespace almanor
