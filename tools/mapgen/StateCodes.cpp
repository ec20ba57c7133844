/*
 * Holds the fixed table that links a feature's name in the boundary data to its postal code and
 * capital, and answers lookups in it. The generator goes from name to entry, then uses the entry's
 * code to choose the projection part, to tell insets from the rest and to name the output file.
 */
#include "tools/mapgen/StateCodes.h"

#include <algorithm>

namespace almanor::mapgen {

// Name, postal code, capital (longitude, latitude).
const std::array<StateCode, 50> StateCodes = {{
    {"Alabama", "AL", {-86.300, 32.377}},
    {"Alaska", "AK", {-134.420, 58.302}},
    {"Arizona", "AZ", {-112.074, 33.448}},
    {"Arkansas", "AR", {-92.290, 34.746}},
    {"California", "CA", {-121.494, 38.576}},
    {"Colorado", "CO", {-104.985, 39.739}},
    {"Connecticut", "CT", {-72.682, 41.764}},
    {"Delaware", "DE", {-75.524, 39.158}},
    {"Florida", "FL", {-84.281, 30.438}},
    {"Georgia", "GA", {-84.388, 33.749}},
    {"Hawaii", "HI", {-157.858, 21.307}},
    {"Idaho", "ID", {-116.202, 43.615}},
    {"Illinois", "IL", {-89.654, 39.798}},
    {"Indiana", "IN", {-86.158, 39.768}},
    {"Iowa", "IA", {-93.604, 41.591}},
    {"Kansas", "KS", {-95.678, 39.048}},
    {"Kentucky", "KY", {-84.875, 38.187}},
    {"Louisiana", "LA", {-91.187, 30.457}},
    {"Maine", "ME", {-69.782, 44.307}},
    {"Maryland", "MD", {-76.491, 38.979}},
    {"Massachusetts", "MA", {-71.064, 42.358}},
    {"Michigan", "MI", {-84.555, 42.733}},
    {"Minnesota", "MN", {-93.102, 44.955}},
    {"Mississippi", "MS", {-90.185, 32.299}},
    {"Missouri", "MO", {-92.173, 38.579}},
    {"Montana", "MT", {-112.018, 46.586}},
    {"Nebraska", "NE", {-96.700, 40.808}},
    {"Nevada", "NV", {-119.766, 39.164}},
    {"New Hampshire", "NH", {-71.538, 43.207}},
    {"New Jersey", "NJ", {-74.770, 40.220}},
    {"New Mexico", "NM", {-105.938, 35.687}},
    {"New York", "NY", {-73.757, 42.653}},
    {"North Carolina", "NC", {-78.639, 35.780}},
    {"North Dakota", "ND", {-100.784, 46.808}},
    {"Ohio", "OH", {-82.999, 39.961}},
    {"Oklahoma", "OK", {-97.516, 35.468}},
    {"Oregon", "OR", {-123.030, 44.938}},
    {"Pennsylvania", "PA", {-76.884, 40.264}},
    {"Rhode Island", "RI", {-71.413, 41.824}},
    {"South Carolina", "SC", {-81.035, 34.000}},
    {"South Dakota", "SD", {-100.351, 44.368}},
    {"Tennessee", "TN", {-86.781, 36.163}},
    {"Texas", "TX", {-97.743, 30.267}},
    {"Utah", "UT", {-111.891, 40.760}},
    {"Vermont", "VT", {-72.576, 44.260}},
    {"Virginia", "VA", {-77.436, 37.541}},
    {"Washington", "WA", {-122.901, 47.037}},
    {"West Virginia", "WV", {-81.633, 38.350}},
    {"Wisconsin", "WI", {-89.384, 43.075}},
    {"Wyoming", "WY", {-104.820, 41.140}},
}};

// Compares the whole name, case included, so a spelling that differs from the boundary data finds
// nothing. A name outside the table, such as the District of Columbia, gives null, and callers
// must test for that before using the entry.
const StateCode* FindState(std::string_view name) {
  const auto code = std::find_if(StateCodes.begin(), StateCodes.end(),
                                 [name](const StateCode& c) { return c.name == name; });
  // The pointer leads into the table itself, which lasts as long as the program, so callers may
  // keep it and must not free it.
  return code == StateCodes.end() ? nullptr : &*code;
}

// Expects the postal code in capitals, not the name; anything else is false. ProjectAlbersUsa
// tests for the same two codes on its own, so a change to the set of insets has to be made in both
// places.
bool IsInset(std::string_view abbreviation) { return abbreviation == "AK" || abbreviation == "HI"; }

}  // namespace almanor::mapgen
