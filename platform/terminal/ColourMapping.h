#pragma once
// PC text attributes in terms of the terminal's ANSI colours.

#include <cstdint>

namespace almanor {

struct TerminalColours {
  int foreground = 7;  // ANSI 0-7
  int background = 0;  // ANSI 0-7
  bool bright = false;  // the foreground's intensity bit
  bool blink = false;
};

// PC colour order has blue and red, cyan and yellow swapped against ANSI order.
int AnsiColour(int pcColour);
TerminalColours ColoursOf(std::uint8_t attribute);

}  // namespace almanor
