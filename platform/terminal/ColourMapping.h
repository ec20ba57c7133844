#pragma once
// PC colours in the terminal's terms: the PC's own values where the terminal takes any
// colour, the nearest fixed entries of a 256-colour table, and the terminal's own ANSI
// palette (bold for the bright half) where it has only 8 or 16. The terminal's palette is
// never redefined.

#include <cstdint>
#include <string_view>

#include "platform/model/VgaPlanes.h"

namespace almanor {

enum class ColourDepth { None, Eight, Sixteen, Indexed256, Direct };

struct Rgb8 {
  std::uint8_t red = 0, green = 0, blue = 0;
  bool operator==(const Rgb8&) const = default;
};

// What the environment and terminfo say: COLORTERM, the RGB or Tc capability, and the
// number of colours (negative when terminfo gives none).
ColourDepth ChooseColourDepth(std::string_view colorterm, bool directCapability, int colours);

// The 16 text colours of a VGA at their own values.
Rgb8 PcColour(int pcColour);
// A DAC colour (six bits a component) in eight bits a component.
Rgb8 FromSixBits(Rgb6 colour);
// The colour a pixel value shows through the palette and DAC registers.
Rgb8 PixelValueColour(const VgaPlanes& planes, int value);
// The nearest of the 256-colour table's fixed entries 16-255 (the cube and the greys).
int NearestFixedColour(Rgb8 colour);
// The nearest of the 16 text colours, for a picture's colours on a terminal of 8 or 16.
int NearestPcColour(Rgb8 colour);
// PC colour order has blue and red, cyan and yellow swapped against ANSI order.
int AnsiColour(int pcColour);

// One colour as the terminal is told it.
struct TerminalColour {
  enum class Kind : std::uint8_t { Default, Indexed, Direct };
  Kind kind = Kind::Default;
  std::uint8_t index = 0;  // Indexed: the terminal's colour number
  Rgb8 rgb{};              // Direct
  bool operator==(const TerminalColour&) const = default;
};

// The graphic rendition of a terminal cell.
struct Pen {
  TerminalColour foreground, background;
  bool bold = false;
  bool blink = false;
  bool reverse = false;  // terminals without colours: a light background
  bool operator==(const Pen&) const = default;
};

// A text attribute: foreground in bits 0-3, background in 4-6, blink in bit 7.
Pen PenOf(std::uint8_t attribute, ColourDepth depth);
// Colours given by value, as a picture's are.
Pen PenOf(Rgb8 foreground, Rgb8 background, ColourDepth depth);

}  // namespace almanor
