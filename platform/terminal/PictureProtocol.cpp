/*
 * Reads the graphics setting from text and resolves it to one protocol. What is known of the
 * terminal matters only when the setting is Auto.
 */
#include "platform/terminal/PictureProtocol.h"

#include <string_view>

namespace almanor {

GraphicsSetting ParseGraphicsSetting(const char* value) {
  // Null becomes empty text, which matches no name and so ends as Auto. The match is exact, so
  // "Kitty" is Auto too.
  const std::string_view v = value ? value : "";
  if (v == "kitty") return GraphicsSetting::Kitty;
  if (v == "sixel") return GraphicsSetting::Sixel;
  if (v == "window") return GraphicsSetting::Window;
  if (v == "symbols") return GraphicsSetting::Symbols;
  return GraphicsSetting::Auto;
}

PictureProtocol ChoosePictureProtocol(GraphicsSetting setting, const TerminalGraphics& terminal) {
  switch (setting) {
    case GraphicsSetting::Kitty: return PictureProtocol::Kitty;
    case GraphicsSetting::Sixel: return PictureProtocol::Sixel;
    case GraphicsSetting::Window: return PictureProtocol::Window;
    case GraphicsSetting::Symbols: return PictureProtocol::Symbols;
    case GraphicsSetting::Auto: break;
  }
  // Images inside the terminal come before a window, and symbols are left when nothing else is
  // known to work.
  if (terminal.kitty) return PictureProtocol::Kitty;
  if (terminal.sixel || terminal.reportedSixel.value_or(false)) return PictureProtocol::Sixel;
  if (terminal.desktop) return PictureProtocol::Window;
  return PictureProtocol::Symbols;
}

}  // namespace almanor
