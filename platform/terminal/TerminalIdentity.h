#pragma once
// Which terminal the program runs in, told by the terminal's own answers (its name and
// version, its secondary device attributes) and, where it gave none, by the variables it
// sets; and what follows from that whatever TERM says: the colours it really shows,
// whether it takes the cursor shape sequence, and whether a multiplexer stands between
// the program and the terminal the user sees.

#include <string>
#include <string_view>

#include "platform/terminal/ColourMapping.h"
#include "platform/terminal/TerminalAnswers.h"

namespace almanor {

enum class TerminalKind {
  Unknown, Xterm, Kitty, Mlterm, Vte, Konsole, Foot, WezTerm, Alacritty, Rxvt, St, Tmux, Screen,
};

// What the environment says of the terminal.
struct EnvironmentHints {
  bool kitty = false;    // KITTY_WINDOW_ID
  bool vte = false;      // VTE_VERSION
  bool mlterm = false;   // MLTERM
  bool xterm = false;    // XTERM_VERSION
  bool konsole = false;  // KONSOLE_VERSION
};
EnvironmentHints HintsFromEnvironment();

// The questions, sent once at the start. The primary device attributes come last: every
// terminal answers them, and in order, so their answer tells that the others are in.
std::string IdentityQueries();

TerminalKind IdentifyTerminal(const TerminalAnswers& answers, const EnvironmentHints& hints);

// The colours to use: what the terminal showed it keeps when a rendition was read back,
// else what its kind is known to show; never fewer than terminfo and COLORTERM promise.
ColourDepth ColoursOf(TerminalKind kind, const TerminalAnswers& answers, ColourDepth promised);

// Whether the terminal takes DECSCUSR, the cursor shape sequence.
bool TakesCursorStyle(TerminalKind kind);

enum class Multiplexer { None, Tmux, Screen };
Multiplexer MultiplexerOf(TerminalKind kind);
// The sequence wrapped so that the multiplexer hands it to the terminal it runs in (tmux
// does so only with its allow-passthrough option on).
std::string ThroughMultiplexer(Multiplexer multiplexer, std::string_view sequence);

}  // namespace almanor
