#pragma once
// The characters of code page 437 as Unicode: what the screen, the font and the printed
// text all show for a byte.

#include <cstdint>
#include <optional>
#include <string>

namespace almanor {

// The character a byte shows. 1-31 and 127 are the display's pictures for the control
// codes; 0 shows as a blank.
char32_t CodePage437ToUnicode(std::uint8_t character);
// The byte for a Unicode character, if code page 437 has it.
std::optional<std::uint8_t> UnicodeToCodePage437(char32_t character);
// Every code page 437 character lies in the Basic Multilingual Plane: three bytes at most.
void AppendUtf8(std::string& text, char32_t character);

}  // namespace almanor
