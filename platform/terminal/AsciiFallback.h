#pragma once
// Code page 437 where the terminal's locale is not UTF-8: the VT100 line-drawing set and
// ASCII look-alikes.

#include <cstdint>

namespace almanor {

// The VT100 alternate-character-set key (the letter ncurses indexes acs_map with), or 0
// when the character has no line-drawing equivalent.
char LineDrawingKey(std::uint8_t character);
// A printable ASCII character that resembles the code page 437 one.
char AsciiLookalike(std::uint8_t character);

}  // namespace almanor
