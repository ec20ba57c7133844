#pragma once
// Printer bytes in code page 437 as UTF-8 text, for a spooler or a page that prints text.

#include <string>
#include <string_view>

namespace almanor {

// Every byte becomes the character it shows on the screen, except the line and page
// controls (carriage return, line feed, form feed), which stay controls.
std::string Cp437ToUtf8(std::string_view bytes);

}  // namespace almanor
