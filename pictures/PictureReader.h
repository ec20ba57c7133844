#pragma once
// The picture kit's state: one picture at a time.

#include <array>
#include <cstdint>
#include <string>

namespace almanor {

struct PictureReader {
  std::string fileName;
  int fileHandle = -1;  // -1 when no picture is open
  std::uint8_t bitsPerPixel = 0;
  std::int16_t xMin = 0, yMin = 0, xMax = 0, yMax = 0;
  std::uint8_t planes = 0;
  std::uint16_t bytesPerLine = 0;
  std::array<std::uint8_t, 513> blockBuffer{};
  std::int16_t counted = 0;
};

}  // namespace almanor
