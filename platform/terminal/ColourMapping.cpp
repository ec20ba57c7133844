/*
 * Turns PC attributes and RGB values into terminal pens. ChooseColourDepth settles the depth, and
 * both PenOf overloads switch on it to give literal RGB, a fixed table entry, an ANSI number, or
 * just bold and reverse. The nearest-colour searches share one squared RGB distance; attributes
 * use a table filled at compile time, while colours given by value are searched for on each call.
 * No mutable state is kept between calls.
 */
#include "platform/terminal/ColourMapping.h"

#include <array>
#include <limits>

namespace almanor {

namespace {

// Swaps bits 0 and 2, so the table is its own inverse: 1 becomes 4, 4 becomes 1, and 2 stays 2.
constexpr std::array<int, 8> PcToAnsi = {0, 4, 2, 6, 1, 5, 3, 7};
constexpr std::uint8_t IntensityBit = 0x08;
constexpr std::uint8_t BlinkBit = 0x80;

constexpr std::array<Rgb8, 16> VgaTextColours = {{
    {0x00, 0x00, 0x00}, {0x00, 0x00, 0xAA}, {0x00, 0xAA, 0x00}, {0x00, 0xAA, 0xAA},
    {0xAA, 0x00, 0x00}, {0xAA, 0x00, 0xAA}, {0xAA, 0x55, 0x00}, {0xAA, 0xAA, 0xAA},
    {0x55, 0x55, 0x55}, {0x55, 0x55, 0xFF}, {0x55, 0xFF, 0x55}, {0x55, 0xFF, 0xFF},
    {0xFF, 0x55, 0x55}, {0xFF, 0x55, 0xFF}, {0xFF, 0xFF, 0x55}, {0xFF, 0xFF, 0xFF},
}};

// The 256-colour table past the first 16: a 6x6x6 cube, then 24 greys.
constexpr int CubeStart = 16;
constexpr int GreyStart = 232;
constexpr std::array<std::uint8_t, 6> CubeLevels = {0, 95, 135, 175, 215, 255};

// The index must be at least 16, or a cube subscript goes negative. Index 130 leaves 114, whose
// base-6 digits 3, 1, 0 select 175, 95, 0; the last grey, 255, has level 238.
constexpr Rgb8 FixedColour(int index) {
  if (index >= GreyStart) {
    const auto level = static_cast<std::uint8_t>(8 + 10 * (index - GreyStart));
    return {level, level, level};
  }
  const int cube = index - CubeStart;
  return {CubeLevels[cube / 36], CubeLevels[cube / 6 % 6], CubeLevels[cube % 6]};
}

constexpr int Distance(Rgb8 a, Rgb8 b) {
  const int r = a.red - b.red, g = a.green - b.green, bl = a.blue - b.blue;
  return r * r + g * g + bl * bl;
}

constexpr int NearestFixed(Rgb8 colour) {
  int best = CubeStart, bestDistance = std::numeric_limits<int>::max();
  // Entries 0-15 are left out because their colours depend on the terminal's palette. The strict
  // comparison keeps the lowest index on a tie. AA0000 finds 124, which is 175, 0, 0.
  for (int index = CubeStart; index < 256; ++index)
    if (const int d = Distance(colour, FixedColour(index)); d < bestDistance) {
      best = index;
      bestDistance = d;
    }
  return best;
}

// The text colours' entries, worked out once: a search of the table for every cell of
// every screen would cost more than the screen's output.
constexpr std::array<std::uint8_t, 16> PcFixedColours = [] {
  std::array<std::uint8_t, 16> entries{};
  for (int pc = 0; pc < 16; ++pc) entries[pc] = static_cast<std::uint8_t>(NearestFixed(VgaTextColours[pc]));
  return entries;
}();

TerminalColour Indexed(int index) {
  return {TerminalColour::Kind::Indexed, static_cast<std::uint8_t>(index), {}};
}
TerminalColour Direct(Rgb8 rgb) { return {TerminalColour::Kind::Direct, 0, rgb}; }

// ANSI 0-15, the bright half from 8.
int AnsiBright(int pcColour) { return AnsiColour(pcColour) + (pcColour & IntensityBit); }

}  // namespace

ColourDepth ChooseColourDepth(std::string_view colorterm, bool directCapability, int colours) {
  // Any sign of direct colour wins over the count, even a count of 8; a negative count falls
  // through to None.
  if (colorterm == "truecolor" || colorterm == "24bit" || directCapability) return ColourDepth::Direct;
  if (colours >= 256) return ColourDepth::Indexed256;
  if (colours >= 16) return ColourDepth::Sixteen;
  if (colours >= 8) return ColourDepth::Eight;
  return ColourDepth::None;
}

Rgb8 PcColour(int pcColour) { return VgaTextColours[pcColour & 0x0F]; }

Rgb8 FromSixBits(Rgb6 colour) {
  // Repeating the top two bits at the bottom stretches the range to full white: 63 becomes 252 | 3
  // = 255, where the shift alone would stop at 252.
  auto eight = [](std::uint8_t six) { return static_cast<std::uint8_t>((six << 2) | (six >> 4)); };
  return {eight(colour.red), eight(colour.green), eight(colour.blue)};
}

Rgb8 PixelValueColour(const VgaPlanes& planes, int value) {
  return FromSixBits(planes.Dac(planes.PaletteRegister(value)));
}

int NearestFixedColour(Rgb8 colour) { return NearestFixed(colour); }

int NearestPcColour(Rgb8 colour) {
  int best = 0, bestDistance = std::numeric_limits<int>::max();
  for (int pc = 0; pc < 16; ++pc)
    if (const int d = Distance(colour, VgaTextColours[pc]); d < bestDistance) {
      best = pc;
      bestDistance = d;
    }
  return best;
}

int AnsiColour(int pcColour) { return PcToAnsi[pcColour & 7]; }

Pen PenOf(std::uint8_t attribute, ColourDepth depth) {
  const int foreground = attribute & 0x0F;
  const int background = (attribute >> 4) & 0x07;
  Pen pen;
  pen.blink = (attribute & BlinkBit) != 0;
  switch (depth) {
    case ColourDepth::Direct:
      pen.foreground = Direct(PcColour(foreground));
      pen.background = Direct(PcColour(background));
      break;
    case ColourDepth::Indexed256:
      pen.foreground = Indexed(PcFixedColours[foreground]);
      pen.background = Indexed(PcFixedColours[background]);
      break;
    case ColourDepth::Sixteen:
      pen.foreground = Indexed(AnsiBright(foreground));
      pen.background = Indexed(AnsiColour(background));
      break;
    case ColourDepth::Eight:
      // For attribute 1Eh, foreground 14 has low bits 6, which become ANSI 3 with bold for the
      // intensity bit, and background 1 becomes 4.
      pen.foreground = Indexed(AnsiColour(foreground));
      pen.background = Indexed(AnsiColour(background));
      pen.bold = (foreground & IntensityBit) != 0;
      break;
    case ColourDepth::None:
      pen.bold = (foreground & IntensityBit) != 0;
      // Any background but black counts as reverse; the foreground keeps only its intensity.
      pen.reverse = background != 0;
      break;
  }
  return pen;
}

Pen PenOf(Rgb8 foreground, Rgb8 background, ColourDepth depth) {
  switch (depth) {
    case ColourDepth::Direct: return {Direct(foreground), Direct(background)};
    case ColourDepth::Indexed256:
      return {Indexed(NearestFixedColour(foreground)), Indexed(NearestFixedColour(background))};
    case ColourDepth::Sixteen:
      return {Indexed(AnsiBright(NearestPcColour(foreground))), Indexed(AnsiBright(NearestPcColour(background)))};
    case ColourDepth::Eight:
    case ColourDepth::None: break;
  }
  const int pcForeground = NearestPcColour(foreground);
  // The mask drops the background's intensity bit, which would otherwise land in bit 7 and turn on
  // blink: a white background, 15, is packed as 7.
  return PenOf(static_cast<std::uint8_t>(pcForeground | (NearestPcColour(background) & 7) << 4), depth);
}

}  // namespace almanor
