#pragma once
// Which frame the screen shows at a moment: the text frame with its blink phase, or the
// picture. A frame is drawn only when it would look different from the one on show, so
// a program that redraws the same cells while it polls costs no drawing.

#include <cstdint>
#include <optional>
#include <variant>

#include "platform/model/ObservedGraphics.h"
#include "platform/model/TextScreenModel.h"
#include "platform/model/VgaFrame.h"

namespace almanor {

struct PresentedFrame {
  Frame frame;
  // Every blinking part (cursor, blinking characters) is in its visible phase.
  bool allVisible = true;
};

class ScreenPresenter {
 public:
  ScreenPresenter(const TextScreenModel& text, const ObservedGraphics& graphics)
      : text_(text), graphics_(graphics) {}

  // The frame to show at `now` (monotonic nanoseconds) when it differs from the last one
  // this answered; nothing when the screen looks the same.
  std::optional<PresentedFrame> FrameIfChanged(std::int64_t now);
  // The next moment after `now` at which blinking alone changes the frame; none while
  // nothing blinks.
  std::optional<std::int64_t> NextBlinkChange(std::int64_t now) const;

 private:
  // Everything a text frame is drawn from.
  struct TextLook {
    TextScreenModel::Cells cells;
    CursorPosition cursor;
    bool cursorVisible;
    CursorShape cursorShape;
    BlinkPhase blink;
    bool operator==(const TextLook&) const = default;
  };
  using PictureGeneration = std::uint64_t;
  using Look = std::variant<std::monostate, TextLook, PictureGeneration>;

  Look LookAt(std::int64_t now) const;

  const TextScreenModel& text_;
  const ObservedGraphics& graphics_;
  Look shown_;
};

}  // namespace almanor
