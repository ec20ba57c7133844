#pragma once
// The control sequences of the terminal in use, from terminfo, and the key strings it
// sends; what the terminal turns out to be may raise its colours and add the cursor-shape
// sequence its terminfo lacks.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/terminal/ColourMapping.h"
#include "platform/terminal/KeyDecoder.h"
#include "platform/terminal/TerminalIdentity.h"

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
  std::string keypadOn, keypadOff;  // smkx, rmkx: the keys send what terminfo lists
  std::vector<KeyString> keys;   // the cursor, editing and function keys terminfo lists
  ColourDepth colours = ColourDepth::None;
};

// The capabilities of the terminal terminfo is set up for; COLORTERM may raise the colours
// to direct colour.
TerminalCapabilities CapabilitiesFromTerminfo(std::string_view colorterm);
// What the terminal turned out to be, over what terminfo says.
void AdoptIdentity(TerminalCapabilities& capabilities, TerminalKind kind, const TerminalAnswers& answers);

// Whether terminfo has an entry of this name (for the terminal on fd).
bool TerminfoInstalled(const char* entry, int fd);
// The installed entry nearest to a TERM whose own entry is missing: the richest of its
// family (xterm-256color for xterm-*, screen-256color for screen.* and tmux-*). A TERM of
// no known family has none.
std::optional<std::string> TerminfoStandIn(std::string_view term, int fd);

// A terminfo string with its parameters filled in and padding left out (a terminal
// emulator needs none).
std::string Parameterised(const std::string& capability, int first, int second = 0);

}  // namespace almanor
