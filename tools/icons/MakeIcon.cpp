// make-icon: the program's icon at one size, drawn from a state's map picture: the map
// area (the state with its neighbours and the water around it, in the map's colours)
// shrunk to SIZE x SIZE pixels, as a PNG file or, for a program to build in, as the
// initialisers of an array of its 0xRRGGBB pixels row after row (OUT.inc).
//
//   make-icon MAP.PCX SIZE OUT.png|OUT.inc

#include <cstdio>
#include <fstream>
#include <iostream>
#include <stdexcept>
#include <string>
#include <string_view>

#include "platform/png/FramePng.h"
#include "tools/icons/AreaScale.h"
#include "tools/mapgen/StateMap.h"
#include "tools/pcx2png/PictureFile.h"

namespace almanor {

namespace {

constexpr const char* Usage = "usage: make-icon MAP.PCX SIZE OUT.png|OUT.inc";
constexpr std::string_view PixelListEnding = ".inc";
constexpr int PixelsPerLine = 8;

int Fail(const std::string& message) {
  std::cerr << "make-icon: " << message << "\n";
  return 1;
}

bool WritePixelList(const Frame& frame, const std::string& out) {
  std::ofstream list(out);
  for (std::size_t i = 0; i < frame.pixels.size(); ++i) {
    char pixel[16];
    std::snprintf(pixel, sizeof pixel, "0x%06X,", frame.pixels[i]);
    list << pixel << ((i + 1) % PixelsPerLine ? ' ' : '\n');
  }
  list.close();
  return !list.fail();
}

int MakeIcon(const std::string& map, int size, const std::string& out) {
  constexpr mapgen::Rect area = mapgen::MapArea;
  const Square square{area.left, area.top, area.right - area.left};
  if (size < 1 || size > square.side) return Fail("the size must be 1 to " + std::to_string(square.side));
  const PictureFileFrame shown = RenderPictureFile(map);
  if (!shown.frame) return Fail(map + ": " + shown.refusal);
  const Frame icon = ShrinkSquare(*shown.frame, square, size);
  const bool pixelList = out.ends_with(PixelListEnding);
  if (!(pixelList ? WritePixelList(icon, out) : WriteFramePng(icon, out))) return Fail(out + ": cannot be written");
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
