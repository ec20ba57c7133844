#pragma once
// What a frame window makes of the events SDL gives it: PC keys waiting in order, its own
// commands (full screen, screenshot), and what it takes to draw the window afresh when it
// was resized, uncovered or shown again.

#include <SDL.h>

#include <optional>

#include "platform/window/FrameWindow.h"
#include "platform/window/KeyTranslator.h"

namespace almanor {

class WindowInput {
 public:
  explicit WindowInput(FrameWindow& window) : window_(window) {}

  // Handles every event there is, waiting for the first one up to `milliseconds` (none:
  // for ever; 0: not at all). Answers false when the window was asked to close.
  bool HandleEvents(std::optional<int> milliseconds);

  bool HasKey() const { return keys_.HasKey(); }
  std::optional<KeyPress> NextKey() { return keys_.NextKey(); }

 private:
  // False for a request to close.
  bool Handle(const SDL_Event& event);
  void Obey(WindowCommand command);

  FrameWindow& window_;
  KeyTranslator keys_;
};

}  // namespace almanor
