#include "platform/terminal/ColourMapping.h"

#include <array>

namespace almanor {

namespace {
constexpr std::array<int, 8> PcToAnsi = {0, 4, 2, 6, 1, 5, 3, 7};
constexpr std::uint8_t IntensityBit = 0x08;
constexpr std::uint8_t BlinkBit = 0x80;
}  // namespace

int AnsiColour(int pcColour) { return PcToAnsi[pcColour & 7]; }

TerminalColours ColoursOf(std::uint8_t attribute) {
  return {AnsiColour(attribute & 0x07), AnsiColour((attribute >> 4) & 0x07),
          (attribute & IntensityBit) != 0, (attribute & BlinkBit) != 0};
}

}  // namespace almanor
