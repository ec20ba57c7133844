#pragma once
// A text from outside, such as a setting's value, made safe to show on a terminal.

#include <string>
#include <string_view>

namespace almanor {

// Printable ASCII stays as it is; a backslash or double quote gets a backslash before it;
// every other byte (controls, escape sequences, bytes of 80h and above) becomes \xNN.
std::string EscapedText(std::string_view text);

}  // namespace almanor
