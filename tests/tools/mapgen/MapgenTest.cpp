/*
 * Follows a tiny quantised topology from its JSON text to finished map pixels. TinyAtlas parses it
 * afresh for each test that needs it; the atlas tests compare the decoded rings, and the drawing
 * tests pass the features to DrawStateMap. ExpectedColour derives each pixel from the layout's
 * geometry alone, so a mistake in scaling, filling or painting order shows up as differing pixels.
 */
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "tools/mapgen/Atlas.h"
#include "tools/mapgen/PcxWriter.h"
#include "tools/mapgen/StateMap.h"

namespace almanor::mapgen {
namespace {

// A square state (100..105, 200..205) with a square hole (102..103), and a neighbour of
// the same size to its east sharing arc 0. Positions are quantised in half units.
constexpr const char* TinyTopology = R"({
  "type": "Topology",
  "transform": {"scale": [0.5, 0.5], "translate": [100, 200]},
  "objects": {"states": {"type": "GeometryCollection", "geometries": [
    {"type": "MultiPolygon", "arcs": [[[0, 1], [2]]], "properties": {"name": "Squareland"}},
    {"type": "Polygon", "arcs": [[-1, 3]], "properties": {"name": "Eastland"}}
  ]}},
  "arcs": [
    [[10, 0], [0, 10]],
    [[10, 10], [-10, 0], [0, -10], [10, 0]],
    [[4, 4], [2, 0], [0, 2], [-2, 0], [0, -2]],
    [[10, 0], [10, 0], [0, 10], [-10, 0]]
  ]
})";

// Features keep the order of the geometries: the tests rely on Squareland at index 0 and Eastland
// at index 1.
std::vector<Feature> TinyAtlas() {
  std::istringstream in(TinyTopology);
  return ReadAtlas(in, "states");
}

// Pairs let whole rings be compared at once and printed by GoogleTest when they differ.
std::vector<std::pair<double, double>> Coordinates(const Ring& ring) {
  std::vector<std::pair<double, double>> points;
  for (const Point p : ring) points.emplace_back(p.x, p.y);
  return points;
}

TEST(MapgenAtlas, DecodesDeltaArcsAndJoinsThemIntoRings) {
  const std::vector<Feature> features = TinyAtlas();
  ASSERT_EQ(features.size(), 2u);
  EXPECT_EQ(features[0].name, "Squareland");
  ASSERT_EQ(features[0].polygons.size(), 1u);
  const Polygon& square = features[0].polygons[0];
  using Points = std::vector<std::pair<double, double>>;
  // Arc 0 starts at (10, 0), which is 10 * 0.5 + 100 = 105 and 0 * 0.5 + 200 = 200, and its delta
  // (0, 10) leads to (105, 205). Arc 1 begins at that same point, which must appear only once in
  // the ring. The last point repeats the first.
  EXPECT_EQ(Coordinates(square.outer), (Points{{105, 200}, {105, 205}, {100, 205}, {100, 200}, {105, 200}}));
  ASSERT_EQ(square.holes.size(), 1u);
  EXPECT_EQ(Coordinates(square.holes[0]), (Points{{102, 202}, {103, 202}, {103, 203}, {102, 203}, {102, 202}}));
  // Arc 0 walked backwards, then arc 3 without its first point.
  ASSERT_EQ(features[1].polygons.size(), 1u);
  EXPECT_EQ(Coordinates(features[1].polygons[0].outer),
            (Points{{105, 205}, {105, 200}, {110, 200}, {110, 205}, {105, 205}}));
}

TEST(MapgenAtlas, RefusesATopologyThatIsNotQuantised) {
  // The transform is left out; without it there is no scale or origin for the arcs, and the reader
  // must throw even though there are no arcs to decode.
  std::istringstream in(R"({"type": "Topology", "objects": {"states": {"geometries": []}}, "arcs": []})");
  EXPECT_THROW(ReadAtlas(in, "states"), std::exception);
}

// Near the square's south-west corner, at pixel (120, 360).
constexpr Point TinyCapital{101, 204};

// The square fits the 400-pixel room inside the margin: 80 pixels a unit, its corners at
// pixels 40 and 440, the hole from 200 to 280.
std::uint8_t ExpectedColour(int x, int y, bool withNeighbour) {
  // Edge pixels belong to the border, so "on" includes both ends and "within" excludes them.
  auto on = [](int v, int from, int to) { return v >= from && v <= to; };
  auto within = [](int v, int from, int to) { return v > from && v < to; };
  // The centre is TinyCapital in pixels: 40 + 1 * 80 = 120 and 40 + 4 * 80 = 360. Distances stay
  // squared to keep the test in whole numbers.
  const int capitalDistance = (x - 120) * (x - 120) + (y - 360) * (y - 360);
  // The order of these returns is the layering from the top down: caption, capital, its one-pixel
  // ring, borders, then fills.
  if (x >= MapArea.right) return colour::CaptionBackground;
  if (capitalDistance <= CapitalRadius * CapitalRadius) return colour::Capital;
  if (capitalDistance <= (CapitalRadius + 1) * (CapitalRadius + 1)) return colour::Border;
  const bool squareEdge = ((x == 40 || x == 440) && on(y, 40, 440)) || ((y == 40 || y == 440) && on(x, 40, 440));
  const bool holeEdge = ((x == 200 || x == 280) && on(y, 200, 280)) || ((y == 200 || y == 280) && on(x, 200, 280));
  // The neighbour's west side is the shared edge at 440, and its east side would fall at 40 + 10 *
  // 80 = 840, outside the picture, so only its top and bottom lines are added.
  const bool neighbourEdge = (y == 40 || y == 440) && x > 440;
  if (squareEdge || holeEdge || (withNeighbour && neighbourEdge)) return colour::Border;
  if (within(x, 200, 280) && within(y, 200, 280)) return colour::Water;
  if (within(x, 40, 440) && within(y, 40, 440)) return colour::State;
  if (withNeighbour && x > 440 && within(y, 40, 440)) return colour::Neighbour;
  return colour::Water;
}

struct DrawCase {
  const char* name;
  bool withNeighbour;
};

class MapgenDraw : public ::testing::TestWithParam<DrawCase> {};

TEST_P(MapgenDraw, PaintsEveryPixelOfTheTinyAtlas) {
  const std::vector<Feature> features = TinyAtlas();
  std::vector<const Feature*> neighbours;
  if (GetParam().withNeighbour) neighbours.push_back(&features[1]);
  const Canvas map = DrawStateMap(features[0], neighbours, TinyCapital);
  int wrong = 0;
  for (int y = 0; y < PictureHeight; ++y) {
    for (int x = 0; x < PictureWidth; ++x) {
      const int expected = ExpectedColour(x, y, GetParam().withNeighbour);
      // Every wrong pixel is counted, but only the first five are reported, to keep a badly drawn
      // map from flooding the log.
      if (map.At(x, y) != expected && ++wrong <= 5) {
        ADD_FAILURE() << "pixel (" << x << ", " << y << ") is " << int{map.At(x, y)} << ", not " << expected;
      }
    }
  }
  EXPECT_EQ(wrong, 0);
}

INSTANTIATE_TEST_SUITE_P(Tiny, MapgenDraw,
                         ::testing::Values(DrawCase{"WithNeighbour", true}, DrawCase{"Alone", false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(MapgenDraw, ANeighbourFarOffTheViewChangesNothing) {
  std::vector<Feature> features = TinyAtlas();
  for (Polygon& polygon : features[1].polygons) {
    // At 80 pixels a unit this moves the neighbour 80,000 pixels east, wholly out of view.
    for (Point& p : polygon.outer) p.x += 1000;
  }
  const Canvas alone = DrawStateMap(features[0], {}, TinyCapital);
  const Canvas withFar = DrawStateMap(features[0], {&features[1]}, TinyCapital);
  EXPECT_EQ(EncodePcx(alone, MapPalette), EncodePcx(withFar, MapPalette));
}

}  // namespace
}  // namespace almanor::mapgen
