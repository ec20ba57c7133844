#pragma once
// The one record of the current state's facts.

#include <cstdint>
#include <string>

namespace almanor {

struct TemperatureSet {
  std::string place = " ";  // " " when the set carries no label or is not used
  std::int16_t januaryLow = 0;
  std::int16_t julyLow = 0;
  std::int16_t januaryHigh = 0;
  std::int16_t julyHigh = 0;
};

struct StateFacts {
  std::string abbreviation;
  std::string name;
  std::string capital;
  std::string admittedOn;
  std::string admittedYear;
  std::int16_t admissionOrder = 0;
  std::int32_t population = 0;
  std::int16_t populationRank = 0;
  std::int32_t landArea = 0;
  std::string landAreaRank;
  std::string highestPoint;
  std::int16_t highestElevation = 0;
  std::string bird;
  std::string flower;
  std::string nickname;
  TemperatureSet firstTemperatures;
  TemperatureSet secondTemperatures;
};
}  // namespace almanor
