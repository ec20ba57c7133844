#pragma once
// SDL's video for the time of a window: its event loop, the keyboard and the displays.

#include <stdexcept>

namespace almanor {

// No display could be reached (neither X11 nor Wayland).
struct NoDisplay : std::runtime_error {
  using std::runtime_error::runtime_error;
};

class SdlVideo {
 public:
  // Throws NoDisplay.
  SdlVideo();
  ~SdlVideo();
  SdlVideo(const SdlVideo&) = delete;
  SdlVideo& operator=(const SdlVideo&) = delete;
};

}  // namespace almanor
