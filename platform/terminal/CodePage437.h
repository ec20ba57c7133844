#pragma once
// Code page 437 as a terminal shows it: its Unicode equivalents where the locale is
// UTF-8, else the VT100 line-drawing set and ASCII look-alikes.

#include <cstdint>
#include <optional>

namespace almanor {

// The character a cell byte shows; cell value 0 is a blank.
char32_t CodePage437ToUnicode(std::uint8_t character);
// The code page 437 byte for typed Unicode input, if the code page has the character.
std::optional<std::uint8_t> UnicodeToCodePage437(char32_t character);

// The VT100 alternate-character-set key (the letter ncurses indexes acs_map with), or 0
// when the character has no line-drawing equivalent.
char LineDrawingKey(std::uint8_t character);
// A printable ASCII character that resembles the code page 437 one.
char AsciiLookalike(std::uint8_t character);

}  // namespace almanor
