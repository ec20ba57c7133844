#pragma once
// The Albers USA projection the boundary data was drawn with (scale 1300, translate
// 487.5, 305): a conic equal-area map of the 48 states, with Alaska and Hawaii each drawn
// by a conic of its own and moved beside them as insets.

#include <string_view>

#include "tools/mapgen/Atlas.h"
#include "tools/mapgen/StateCodes.h"

namespace almanor::mapgen {

// The part of the projection the state's own outline was drawn with.
Point ProjectAlbersUsa(GeoPoint place, std::string_view abbreviation);

}  // namespace almanor::mapgen
