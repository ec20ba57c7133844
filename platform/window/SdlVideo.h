#pragma once
// SDL's video: its event loop, the keyboard and the displays.

#include <stdexcept>

namespace almanor {

// No display could be reached (neither X11 nor Wayland).
struct NoDisplay : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// Starts SDL's video for the rest of the process, once; throws NoDisplay. It is never
// stopped: stopping unloads the display libraries SDL loaded, whose allocations then
// count as leaks, and gains nothing at the process's end.
void StartSdlVideo();
// Whether a desktop display can be reached: StartSdlVideo succeeds.
bool DesktopReachable();

}  // namespace almanor
