#pragma once
// Images read back for comparison: 8-bit RGB, row after row.

#include <array>
#include <cstdint>
#include <filesystem>
#include <vector>

namespace almanor::testing {

struct RgbImage {
  int width = 0, height = 0;
  std::vector<std::uint8_t> rgb;
  std::array<std::uint8_t, 3> At(int x, int y) const {
    const auto* p = &rgb[(y * width + x) * 3];
    return {p[0], p[1], p[2]};
  }
};

// A binary PPM (P6, maxval 255) or PBM (P4) file.
RgbImage ReadNetpbm(const std::filesystem::path& path);
// Empty when the file is not a PNG image.
RgbImage ReadPng(const std::filesystem::path& path);

}  // namespace almanor::testing
