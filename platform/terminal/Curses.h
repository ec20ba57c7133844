#pragma once
// ncursesw with its wide-character calls and without the function-like macros that would
// clash with standard library members such as erase() and clear().

#ifndef NCURSES_NOMACROS
#define NCURSES_NOMACROS
#endif
#ifndef NCURSES_WIDECHAR
#define NCURSES_WIDECHAR 1
#endif
#include <curses.h>
