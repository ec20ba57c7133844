#include "platform/window/WindowIcon.h"

#include <array>
#include <cstdint>

namespace almanor {

namespace {

constexpr int IconSize = ALMANOR_WINDOW_ICON_SIZE;
// 0xRRGGBB, row after row.
constexpr std::array<std::uint32_t, IconSize * IconSize> IconPixels = {
#include "WindowIconPixels.inc"
};
constexpr int IconPitch = IconSize * sizeof(std::uint32_t);

}  // namespace

void GiveProgramIcon(SDL_Window* window) {
  // SDL copies the pixels; the surface only lends them.
  auto* pixels = const_cast<std::uint32_t*>(IconPixels.data());
  SDL_Surface* icon = SDL_CreateRGBSurfaceWithFormatFrom(pixels, IconSize, IconSize, 32, IconPitch, SDL_PIXELFORMAT_RGB888);
  if (!icon) return;
  SDL_SetWindowIcon(window, icon);
  SDL_FreeSurface(icon);
}

}  // namespace almanor
