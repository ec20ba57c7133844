#pragma once
// Writes a canvas as a 16-colour PCX picture: version 5, run-length encoded, four planes
// of one bit per pixel, 80 bytes per plane line, resolution fields 640 and 480.

#include <array>
#include <cstdint>
#include <vector>

#include "tools/mapgen/Canvas.h"

namespace almanor::mapgen {

struct Rgb {
  std::uint8_t red = 0, green = 0, blue = 0;
};

using Palette = std::array<Rgb, 16>;

constexpr int PcxHeaderSize = 128;

std::vector<std::uint8_t> EncodePcx(const Canvas& canvas, const Palette& palette);

// Run-length codes for one plane line: a byte of 0xC0 or more, or a repeat, becomes a
// count byte (0xC0 + 1..63) and the value; any other byte stands for itself.
void EncodeRuns(const std::vector<std::uint8_t>& line, std::vector<std::uint8_t>& out);

}  // namespace almanor::mapgen
