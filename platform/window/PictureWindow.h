#pragma once
// The graphics screen in a desktop window of its own, beside a terminal without pixel
// graphics: the 640x480 picture sharply scaled in 4:3, and the keys typed in the window.
// Asking the window to close is the Esc key.

#include <cstdint>
#include <optional>

#include "platform/model/ObservedGraphics.h"
#include "platform/window/FrameWindow.h"
#include "platform/window/WindowInput.h"

namespace almanor {

class PictureWindow {
 public:
  // Opens the window; throws NoDisplay.
  PictureWindow();

  // Draws the picture when it changed since it was last drawn.
  void Show(const ObservedGraphics& graphics);
  // Handles what the window was sent, without waiting.
  void HandleEvents();
  bool HasKey() const { return input_.HasKey() || closeKey_; }
  std::optional<KeyPress> NextKey();
  // Readable while the window has events; nothing where the window is to be polled.
  std::optional<int> EventDescriptor() const { return window_.EventDescriptor(); }
  // How often a window without a descriptor is polled.
  static constexpr std::int64_t PollNanoseconds = 20'000'000;

 private:
  FrameWindow window_;
  WindowInput input_{window_};
  std::optional<std::uint64_t> shown_;  // the generation drawn
  bool closeAsked_ = false;
  std::optional<KeyPress> closeKey_;  // the Esc of a request to close, until taken
};

}  // namespace almanor
