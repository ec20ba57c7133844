#pragma once
// The 8x16 code page 437 font: 16 bytes a glyph, most significant bit leftmost.

#include <array>
#include <cstdint>

namespace almanor {

extern const std::array<std::uint8_t, 256 * 16> CodePage437Font;

}  // namespace almanor
