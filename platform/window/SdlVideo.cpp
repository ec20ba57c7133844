#include "platform/window/SdlVideo.h"

#include <SDL.h>

#include <cstdlib>
#include <string>
#include <string_view>

namespace almanor {

namespace {
// SDL falls back to drivers that draw where nobody sees (off screen) or take the whole
// console; a window belongs on a desktop.
constexpr std::string_view DesktopDrivers[] = {"x11", "wayland"};

bool Set(const char* variable) {
  const char* value = std::getenv(variable);
  return value && *value;
}

bool OnDesktop(const char* driver) {
  for (const std::string_view desktop : DesktopDrivers)
    if (driver && desktop == driver) return true;
  return false;
}
}  // namespace

void StartSdlVideo() {
  if (SDL_WasInit(SDL_INIT_VIDEO)) return;
  // SDL would otherwise take over SIGINT and SIGTERM and turn them into a quit event.
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  // A program waiting at its menu is no reason to keep the screen saver away.
  SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1");
  // A desktop names its display to the programs it starts. Without a Wayland display named,
  // Wayland is not tried: its library would complain on the standard error, the terminal's
  // screen if there is one, about a display the program never asked for.
  const bool x11 = Set("DISPLAY"), wayland = Set("WAYLAND_DISPLAY");
  if (!x11 && !wayland) throw NoDisplay("no display: neither DISPLAY nor WAYLAND_DISPLAY is set");
  if (!wayland) SDL_SetHint(SDL_HINT_VIDEODRIVER, "x11");
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) throw NoDisplay(std::string("no display: ") + SDL_GetError());
  if (const char* driver = SDL_GetCurrentVideoDriver(); !OnDesktop(driver)) {
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    throw NoDisplay(std::string("no desktop display; SDL found only ") + (driver ? driver : "none"));
  }
  // A window's surface on X11 is the server's shared memory, where drawing a changed
  // rectangle costs next to nothing; SDL would otherwise put it through an OpenGL texture,
  // which software OpenGL makes dear.
  if (std::string_view(SDL_GetCurrentVideoDriver()) == "x11") SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
}

bool DesktopReachable() {
  try {
    StartSdlVideo();
    return true;
  } catch (const NoDisplay&) {
    return false;
  }
}

}  // namespace almanor
