#pragma once
// How the terminal shows the graphics screen: the ALMANOR_GRAPHICS setting and the choice
// it leads to with what is known of the terminal.

#include <optional>
#include <string_view>

namespace almanor {

enum class GraphicsSetting { Auto, Kitty, Sixel, Window, Symbols };
// Window: a desktop window of its own shows the picture, and the text stays in the terminal.
enum class PictureProtocol { Kitty, Sixel, Window, Symbols };

// Unset, empty and unknown values are Auto.
GraphicsSetting ParseGraphicsSetting(const char* value);

struct TerminalGraphics {
  bool kitty = false;  // the environment names a terminal with the kitty protocol
  bool sixel = false;  // the environment names a terminal with sixels
  std::optional<bool> reportedSixel;  // the terminal's device attributes answer, once it came
  bool desktop = false;  // a desktop display can be reached for a window
};

PictureProtocol ChoosePictureProtocol(GraphicsSetting setting, const TerminalGraphics& terminal);

}  // namespace almanor
