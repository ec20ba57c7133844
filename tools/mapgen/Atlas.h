#pragma once
// The features of a quantised TopoJSON topology, as rings of plain coordinates.

#include <istream>
#include <string>
#include <vector>

namespace almanor::mapgen {

struct Point {
  double x = 0, y = 0;
};

using Ring = std::vector<Point>;  // closed: the last point repeats the first

struct Polygon {
  Ring outer;
  std::vector<Ring> holes;
};

struct Feature {
  std::string name;
  std::vector<Polygon> polygons;
};

// The features of the topology's object `objectName`, in file order. Throws a
// std::exception for anything that is not a quantised topology of polygons.
std::vector<Feature> ReadAtlas(std::istream& topology, const std::string& objectName);

}  // namespace almanor::mapgen
