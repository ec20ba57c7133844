/*
 * Reads a topology into features made of complete rings. The shared arcs are decoded once into
 * real coordinates; each geometry then names its arcs by index, and rings are stitched together
 * from copies of them, so neighbouring features get identical points along a common border.
 * Malformed input ends in an exception, never in a partial list.
 */
#include "tools/mapgen/Atlas.h"

#include <algorithm>
#include <nlohmann/json.hpp>
#include <stdexcept>

namespace almanor::mapgen {
namespace {

using nlohmann::json;

// Arc positions are integers, each one a step from the one before.
std::vector<Ring> DecodeArcs(const json& topology) {
  // Without a transform the arcs hold absolute positions, and summing them as steps would give
  // wrong points.
  if (!topology.contains("transform")) throw std::runtime_error("the topology is not quantised");
  const json& transform = topology.at("transform");
  const double scaleX = transform.at("scale").at(0), scaleY = transform.at("scale").at(1);
  const double shiftX = transform.at("translate").at(0), shiftY = transform.at("translate").at(1);
  std::vector<Ring> arcs;
  for (const json& arc : topology.at("arcs")) {
    Ring points;
    // The sums start afresh for each arc and stay whole numbers, so no rounding builds up: steps
    // (5, 3) and (2, -1) stand for positions (5, 3) and (7, 2).
    long long x = 0, y = 0;
    for (const json& step : arc) {
      x += step.at(0).get<long long>();
      y += step.at(1).get<long long>();
      points.push_back({x * scaleX + shiftX, y * scaleY + shiftY});
    }
    arcs.push_back(std::move(points));
  }
  return arcs;
}

// A negative index ~i stands for arc i walked backwards. Consecutive arcs share their
// joining point, which is kept once.
Ring JoinArcs(const json& indices, const std::vector<Ring>& arcs) {
  Ring ring;
  for (const json& index : indices) {
    const int i = index.get<int>();
    // The complement lets arc 0 be reversed too: -1 gives 0 and -3 gives 2.
    const std::size_t arc = static_cast<std::size_t>(i >= 0 ? i : ~i);
    if (arc >= arcs.size()) throw std::runtime_error("an arc index is out of range");
    Ring points = arcs[arc];
    if (i < 0) std::reverse(points.begin(), points.end());
    // This must follow the reversal, since the point to drop is the first one in walking order.
    // Arcs of 3 and 4 points make a ring of 6.
    ring.insert(ring.end(), points.begin() + (ring.empty() ? 0 : 1), points.end());
  }
  return ring;
}

Polygon ReadPolygon(const json& rings, const std::vector<Ring>& arcs) {
  Polygon polygon;
  for (const json& ring : rings) {
    // The first ring is the outline and the later ones are holes; an outline still empty marks the
    // first.
    if (polygon.outer.empty()) {
      polygon.outer = JoinArcs(ring, arcs);
    } else {
      polygon.holes.push_back(JoinArcs(ring, arcs));
    }
  }
  return polygon;
}

Feature ReadFeature(const json& geometry, const std::vector<Ring>& arcs) {
  Feature feature;
  feature.name = geometry.at("properties").at("name").get<std::string>();
  const std::string type = geometry.at("type").get<std::string>();
  if (type == "Polygon") {
    feature.polygons.push_back(ReadPolygon(geometry.at("arcs"), arcs));
  } else if (type == "MultiPolygon") {
    for (const json& rings : geometry.at("arcs")) feature.polygons.push_back(ReadPolygon(rings, arcs));
  } else {
    throw std::runtime_error("feature " + feature.name + " is a " + type + ", not a polygon");
  }
  return feature;
}

}  // namespace

std::vector<Feature> ReadAtlas(std::istream& topology, const std::string& objectName) {
  const json document = json::parse(topology);
  const std::vector<Ring> arcs = DecodeArcs(document);
  std::vector<Feature> features;
  for (const json& geometry : document.at("objects").at(objectName).at("geometries")) {
    features.push_back(ReadFeature(geometry, arcs));
  }
  return features;
}

}  // namespace almanor::mapgen
