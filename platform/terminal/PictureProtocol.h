#pragma once
// How the terminal shows the graphics screen: the ALMANOR_GRAPHICS setting and the choice
// it leads to with what is known of the terminal.

#include <optional>
#include <string_view>

namespace almanor {

enum class GraphicsSetting { Auto, Kitty, Sixel, Symbols };
enum class PictureProtocol { Kitty, Sixel, Symbols };

// Unset, empty and unknown values are Auto.
GraphicsSetting ParseGraphicsSetting(const char* value);

struct TerminalGraphics {
  bool kitty = false;  // the environment names a terminal with the kitty protocol
  bool sixel = false;  // the environment names a terminal with sixels
  std::optional<bool> reportedSixel;  // the terminal's device attributes answer, once it came
};

PictureProtocol ChoosePictureProtocol(GraphicsSetting setting, const TerminalGraphics& terminal);

}  // namespace almanor
