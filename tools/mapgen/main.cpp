// mapgen STATES.json OUTDIR: writes OUTDIR/XX.PCX for each of the fifty states from a
// pre-projected TopoJSON of the states (us-atlas states-albers-10m.json).
#include <cstdint>
#include <exception>
#include <fstream>
#include <iostream>
#include <stdexcept>
#include <string>
#include <vector>

#include "tools/mapgen/AlbersUsa.h"
#include "tools/mapgen/Atlas.h"
#include "tools/mapgen/PcxWriter.h"
#include "tools/mapgen/StateCodes.h"
#include "tools/mapgen/StateMap.h"

namespace {

using namespace almanor::mapgen;

// Replaces an existing file. A stream that failed to open stays failed through the write, so the
// one test at the end reports that as well.
void WriteFile(const std::string& path, const std::vector<std::uint8_t>& bytes) {
  std::ofstream out(path, std::ios::binary);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  if (!out) throw std::runtime_error("cannot write " + path);
}

// A name without a table entry is no inset, which lets the District of Columbia serve as a
// neighbour.
bool IsInsetFeature(const Feature& feature) {
  const StateCode* code = FindState(feature.name);
  return code && IsInset(code->abbreviation);
}

// An inset has none; the others have every feature but the insets.
std::vector<const Feature*> NeighboursOf(const Feature& state, const std::vector<Feature>& features) {
  std::vector<const Feature*> neighbours;
  if (IsInsetFeature(state)) return neighbours;
  for (const Feature& feature : features) {
    // The state is recognised by its address, so it has to be an element of this same list, not a
    // copy. The pointers returned lead into the list as well, which must outlive them unchanged.
    // Distant features are included; DrawStateMap drops those out of view.
    if (&feature != &state && !IsInsetFeature(feature)) neighbours.push_back(&feature);
  }
  return neighbours;
}

void WriteMaps(const std::string& atlasPath, const std::string& outDir) {
  std::ifstream in(atlasPath);
  if (!in) throw std::runtime_error("cannot read " + atlasPath);
  const std::vector<Feature> features = ReadAtlas(in, "states");
  int written = 0;
  for (const Feature& state : features) {
    const StateCode* code = FindState(state.name);
    if (!code) continue;  // the District of Columbia is drawn only as a neighbour
    // The outlines are projected already but the capital is in degrees, so it must pass through
    // the same part of the projection to land inside its state.
    const Point capital = ProjectAlbersUsa(code->capital, code->abbreviation);
    const Canvas map = DrawStateMap(state, NeighboursOf(state, features), capital);
    WriteFile(outDir + "/" + std::string(code->abbreviation) + ".PCX", EncodePcx(map, MapPalette));
    ++written;
  }
  // Checked after the loop, so pictures written before a failure here stay in the folder.
  if (written != static_cast<int>(StateCodes.size())) {
    throw std::runtime_error("found " + std::to_string(written) + " of the fifty states");
  }
}

}  // namespace

// Exits with 2 for wrong usage, 1 for a failure while working and 0 once all maps are written.
int main(int argc, char** argv) {
  if (argc != 3) {
    std::cerr << "usage: mapgen STATES.json OUTDIR\n";
    return 2;
  }
  try {
    WriteMaps(argv[1], argv[2]);
    return 0;
  } catch (const std::exception& e) {
    std::cerr << "mapgen: " << e.what() << '\n';
    return 1;
  }
}
