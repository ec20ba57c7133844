#pragma once
// The picture kit's state: one picture at a time.

#include <array>
#include <cstdint>
#include <string>

namespace almanor {

constexpr int PictureBlockSize = 512;
// Each block carries one byte beyond the counted ones, so both bytes of a run are in memory.
constexpr int PictureBufferSize = PictureBlockSize + 1;

struct PictureReader {
  std::string fileName;
  int fileHandle = -1;  // -1 when no picture is open
  std::uint8_t bitsPerPixel = 0;
  std::int16_t xMin = 0, yMin = 0, xMax = 0, yMax = 0;
  std::uint8_t planes = 0;
  std::uint16_t bytesPerLine = 0;
  std::array<std::uint8_t, PictureBufferSize> blockBuffer{};
  // Counted bytes not yet consumed; -1 once the look-ahead byte was consumed too.
  std::int16_t counted = 0;
  // Where the file's data ends in the block buffer: a short read leaves the rest stale.
  std::int16_t dataEnd = 0;
};

}  // namespace almanor
