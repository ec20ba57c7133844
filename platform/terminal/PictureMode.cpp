/*
 * Reads a graphics setting from text and resolves it to one picture mode. An explicit setting wins
 * outright; what is known of the terminal counts only for Auto.
 */
#include "platform/terminal/PictureMode.h"

#include <string_view>

namespace almanor {

GraphicsSetting ParseGraphicsSetting(const char* value) {
  // A string_view must not be built from a null pointer.
  const std::string_view v = value ? value : "";
  if (v == "kitty") return GraphicsSetting::Kitty;
  if (v == "sixel") return GraphicsSetting::Sixel;
  if (v == "symbols") return GraphicsSetting::Symbols;
  return GraphicsSetting::Auto;
}

PictureMode ChoosePictureMode(GraphicsSetting setting, const TerminalGraphics& terminal) {
  switch (setting) {
    case GraphicsSetting::Kitty: return PictureMode::Kitty;
    case GraphicsSetting::Sixel: return PictureMode::Sixel;
    case GraphicsSetting::Symbols: return PictureMode::Symbols;
    case GraphicsSetting::Auto: break;
  }
  if (terminal.kitty) return PictureMode::Kitty;
  // A device attributes answer that has not come counts as no.
  if (terminal.sixel || terminal.reportedSixel.value_or(false)) return PictureMode::Sixel;
  return PictureMode::Symbols;
}

}  // namespace almanor
