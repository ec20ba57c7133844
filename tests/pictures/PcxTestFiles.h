#pragma once
// Test support: PCX files written by our own small encoder, and a temporary directory
// for them.

#include <array>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "tests/support/TemporaryFolder.h"

namespace almanor::testing {

using Bytes = std::vector<std::uint8_t>;

struct PcxHeaderFields {
  std::uint8_t version = 5;
  std::uint8_t encoding = 1;
  std::uint8_t bitsPerPixel = 1;
  std::int16_t xMin = 0, yMin = 0, xMax = 639, yMax = 479;
  std::int16_t horizontalResolution = 640, verticalResolution = 480;
  std::array<std::uint8_t, 48> palette{};
  std::uint8_t planes = 4;
  std::uint16_t bytesPerLine = 80;
};

// The 128 header bytes.
Bytes PcxHeader(const PcxHeaderFields& fields);
// Run-length codes of the bytes: runs of up to 63 equal bytes; a lone byte below 0xC0 as
// itself, every other byte as a run of one.
Bytes EncodeRuns(const Bytes& raw);
// The unencoded scan lines of a picture: each line's planes in turn, bytesPerLine each,
// padding bits zero. pixel(x, y) gives the 4-bit pixel value.
Bytes PlaneLines(const std::function<int(int, int)>& pixel, int width, int height, int planes, int bytesPerLine);
// A whole file: header, then the encoded scan lines.
Bytes PcxFile(const PcxHeaderFields& fields, const std::function<int(int, int)>& pixel);
Bytes Join(Bytes a, const Bytes& b);

// A fresh directory for picture files, removed with everything in it at the end of the test.
class TempDirectory : public TemporaryFolder {
 public:
  std::string Name() const { return Path().string(); }
  void Write(const std::string& name, const Bytes& bytes) const;
};

Bytes ReadFileBytes(const std::filesystem::path& path);

}  // namespace almanor::testing
