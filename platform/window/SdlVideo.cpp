#include "platform/window/SdlVideo.h"

#include <SDL.h>

#include <string>

namespace almanor {

SdlVideo::SdlVideo() {
  // SDL would otherwise take over SIGINT and SIGTERM and turn them into a quit event.
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  // A program waiting at its menu is no reason to keep the screen saver away.
  SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1");
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) throw NoDisplay(std::string("no display: ") + SDL_GetError());
}

SdlVideo::~SdlVideo() { SDL_QuitSubSystem(SDL_INIT_VIDEO); }

}  // namespace almanor
