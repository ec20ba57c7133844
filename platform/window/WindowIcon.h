#pragma once
// The program's own icon on its windows, for task bars and window switchers: built in, drawn
// by the build from the same map as the icons it installs.

#include <SDL_video.h>

namespace almanor {

void GiveProgramIcon(SDL_Window* window);

}  // namespace almanor
