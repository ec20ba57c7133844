#pragma once
// Texts the terminal shows beside the program's own screen.

#include <string>
#include <string_view>
#include <vector>

#include "platform/model/TextScreenModel.h"
#include "platform/terminal/TerminalCapabilities.h"
#include "platform/terminal/TerminalCells.h"

namespace almanor {

// The notice shown while the terminal is too small for the screen, wrapped at its spaces
// to the terminal's width (one line where it fits) and cut to its rows.
std::vector<std::string> SizeNotice(int columns, int rows, bool utf8);

// The status row's word that TERM has no terminfo entry here and another stands in; TERM
// is shown in printable ASCII and cut short.
std::string TerminfoStandInNotice(std::string_view term, std::string_view standIn);

// The status row's word where the terminal behind a multiplexer could not be asked to send
// Alt as ESC and the key.
inline constexpr std::string_view AltThroughMultiplexerNotice =
    "For the Alt keys, turn on xterm's metaSendsEscape or tmux's allow-passthrough";

// Rows 1 to rowCount of the grid as lines of text, every cell in its own colours and each
// line ending in CR LF, for showing the final screen again after the terminal's alternate
// screen is gone.
std::string PrintBack(const CellGrid& grid, int rowCount, const TerminalCapabilities& capabilities);

}  // namespace almanor
