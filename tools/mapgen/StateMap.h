#pragma once
// One state's map picture: the state fitted into a square map area on the left, its
// neighbours around it, and the caption area on the right left blank in colour 0 for the
// captions the map screen writes there in colour 1.

#include <cstdint>
#include <vector>

#include "tools/mapgen/Atlas.h"
#include "tools/mapgen/Canvas.h"
#include "tools/mapgen/PcxWriter.h"

namespace almanor::mapgen {

namespace colour {
constexpr std::uint8_t CaptionBackground = 0;
constexpr std::uint8_t CaptionText = 1;
constexpr std::uint8_t Water = 2;
constexpr std::uint8_t Neighbour = 3;
constexpr std::uint8_t State = 4;
constexpr std::uint8_t Border = 5;
constexpr std::uint8_t Capital = 6;
}  // namespace colour

extern const Palette MapPalette;

// The captions start at pixel 488; the map keeps clear of them.
constexpr Rect MapArea{0, 0, 480, 480};
// Space kept between the state's extent and the edge of the map area.
constexpr int MapMargin = 40;
// The capital's dot, and the border ring around it.
constexpr int CapitalRadius = 4;

// The neighbours are drawn where they fall into the state's view; the capital is a dot,
// in the same coordinates as the features.
Canvas DrawStateMap(const Feature& state, const std::vector<const Feature*>& neighbours, Point capital);

}  // namespace almanor::mapgen
