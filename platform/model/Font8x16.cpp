#include "platform/model/Font8x16.h"

namespace almanor {

// Blank until the build generates the real glyphs.
const std::array<std::uint8_t, 256 * 16> CodePage437Font{};

}  // namespace almanor
