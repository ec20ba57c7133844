#pragma once
// What the terminal's input must do for the program's keys, on top of curses' cbreak mode:
// Ctrl+S and Ctrl+Q are keys, not flow control; Ctrl+\ is the character 28, not a quit
// signal (Ctrl+C and Ctrl+Z keep their signals); and Alt comes as ESC and the key, where
// the terminal would otherwise set the character's eighth bit (xterm's metaSendsEscape,
// saved first and restored at the end).

#include <string_view>
#include <termios.h>

namespace almanor {

// The modes to run with, from the terminal's modes under curses.
termios ProgramInputModes(const termios& modes);

constexpr int MetaSendsEscapeMode = 1036;
constexpr std::string_view MetaSendsEscapeOn = "\x1b[?1036s\x1b[?1036h";
constexpr std::string_view MetaSendsEscapeRestore = "\x1b[?1036r";
// DECRQM: the terminal answers whether the mode is on.
constexpr std::string_view MetaSendsEscapeQuery = "\x1b[?1036$p";

}  // namespace almanor
