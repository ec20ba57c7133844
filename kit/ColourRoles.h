#pragma once
// The fixed colour roles of the text screens, as colours of the 16-colour text palette.

#include <cstdint>
#include <optional>

#include "platform/ConsoleKeyboard.h"

namespace almanor {

struct ColourRole {
  int foreground = 7;
  int background = 0;
};

namespace colour {
constexpr ColourRole Normal{7, 0};    // light grey: the wording
constexpr ColourRole Emphasis{15, 0}; // white: titles, state names, a finished field
constexpr ColourRole Fact{14, 0};     // yellow: header box, menu title, help line, prompts, facts
constexpr ColourRole Reverse{0, 7};   // highlight, lock and chime indicators, picture offer
constexpr ColourRole Field{0, 7};     // an input field while it is edited
}  // namespace colour

constexpr std::uint8_t AttributeOf(ColourRole role) {
  return static_cast<std::uint8_t>((role.foreground & 0x0F) | ((role.background & 7) << 4));
}

inline void SelectColours(TextConsole& console, ColourRole role) {
  console.SelectColours(role.foreground, role.background);
}

// The role's foreground over whatever background is selected.
inline void SelectForeground(TextConsole& console, ColourRole role) {
  console.SelectColours(role.foreground, std::nullopt);
}

}  // namespace almanor
