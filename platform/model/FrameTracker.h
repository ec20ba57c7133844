#pragma once
// Which frame the screen models show at a moment, told only when it differs from the
// frame told last, so that a display draws again only what changed. The text screen is
// compared by what it shows (cells, cursor, blink phase), since the program rewrites
// unchanged texts while it waits; the picture by its count of changes.

#include <cstdint>
#include <optional>

#include "platform/model/ObservedGraphics.h"
#include "platform/model/TextScreenModel.h"
#include "platform/model/VgaFrame.h"

namespace almanor {

class FrameTracker {
 public:
  FrameTracker(const TextScreenModel& text, const ObservedGraphics& graphics) : text_(text), graphics_(graphics) {}

  // The frame shown at `now` (monotonic nanoseconds), when it is not the one told last.
  std::optional<Frame> ChangedFrame(std::int64_t now);
  // The first moment after `now` at which blinking alone can change the frame.
  std::optional<std::int64_t> NextBlinkChange(std::int64_t now) const;

 private:
  struct TextLook {
    TextScreenModel::Cells cells{};
    CursorPosition cursor;
    bool cursorVisible = false;
    CursorShape cursorShape = CursorShape::Underline;
    BlinkPhase blink;
    bool operator==(const TextLook&) const = default;
  };
  struct Look {
    bool picture = false;
    std::uint64_t pictureGeneration = 0;
    TextLook text;
    bool operator==(const Look&) const = default;
  };
  Look LookAt(std::int64_t now) const;

  const TextScreenModel& text_;
  const ObservedGraphics& graphics_;
  std::optional<Look> told_;
};

}  // namespace almanor
