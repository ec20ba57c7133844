#pragma once
// The control sequences of the terminal in use, from terminfo, with the cursor-shape
// sequence added for the terminals known to take it whose terminfo lacks it.

#include <string>
#include <string_view>

#include "platform/terminal/ColourMapping.h"

namespace almanor {

struct TerminalCapabilities {
  std::string cursorAddress;   // cup (row, column)
  std::string columnAddress;   // hpa (column)
  std::string rowAddress;      // vpa (row)
  std::string cursorRight;     // cuf (count)
  std::string carriageReturn;  // cr
  std::string clear;           // clear: home and erase the whole terminal
  std::string lineDrawingOn, lineDrawingOff;  // smacs, rmacs
  std::string lineDrawingMap;  // acsc: pairs of the set's letter and the terminal's byte
  bool backgroundErase = false;  // bce: an erase fills with the current background
  std::string cursorHidden, cursorNormal, cursorVeryVisible;  // civis, cnorm, cvvis
  std::string cursorStyle;       // Ss (DECSCUSR style number)
  std::string cursorStyleReset;  // Se
  std::string attributesOff;     // sgr0
  ColourDepth colours = ColourDepth::None;
};

// What names the terminal beyond terminfo.
struct TerminalIdentity {
  std::string_view term;
  bool kitty = false;   // KITTY_WINDOW_ID
  bool vte = false;     // VTE_VERSION
  bool mlterm = false;  // MLTERM
  bool xterm = false;   // XTERM_VERSION
};
TerminalIdentity IdentityFromEnvironment();

// Whether the terminal is one known to take DECSCUSR (kitty, mlterm, VTE, xterm and its
// compatibles), whatever its terminfo says.
bool TakesCursorStyle(const TerminalIdentity& identity);

// The capabilities of the terminal terminfo is set up for; COLORTERM may raise the colours
// to direct colour.
TerminalCapabilities CapabilitiesFromTerminfo(const TerminalIdentity& identity, std::string_view colorterm);

// A terminfo string with its parameters filled in and padding left out (a terminal
// emulator needs none).
std::string Parameterised(const std::string& capability, int first, int second = 0);

}  // namespace almanor
