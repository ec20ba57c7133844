// make-icon: the program's icon at one size, drawn from a state's map picture: the map
// area (the state with its neighbours and the water around it, in the map's colours)
// shrunk to SIZE x SIZE pixels.
//
//   make-icon MAP.PCX SIZE OUT.png

#include <iostream>
#include <stdexcept>
#include <string>

#include "platform/png/FramePng.h"
#include "tools/icons/AreaScale.h"
#include "tools/mapgen/StateMap.h"
#include "tools/pcx2png/PictureFile.h"

namespace almanor {

namespace {

constexpr const char* Usage = "usage: make-icon MAP.PCX SIZE OUT.png";

int Fail(const std::string& message) {
  std::cerr << "make-icon: " << message << "\n";
  return 1;
}

int MakeIcon(const std::string& map, int size, const std::string& out) {
  constexpr mapgen::Rect area = mapgen::MapArea;
  const Square square{area.left, area.top, area.right - area.left};
  if (size < 1 || size > square.side) return Fail("the size must be 1 to " + std::to_string(square.side));
  const PictureFileFrame shown = RenderPictureFile(map);
  if (!shown.frame) return Fail(map + ": " + shown.refusal);
  if (!WriteFramePng(ShrinkSquare(*shown.frame, square, size), out)) return Fail(out + ": cannot be written");
  return 0;
}

}  // namespace

}  // namespace almanor

int main(int argc, char** argv) {
  if (argc != 4) {
    std::cerr << almanor::Usage << "\n";
    return 2;
  }
  try {
    return almanor::MakeIcon(argv[1], std::stoi(argv[2]), argv[3]);
  } catch (const std::exception&) {
    std::cerr << almanor::Usage << "\n";
    return 2;
  }
}
