#pragma once
// Which frame the screen models show at a moment, told only when it differs from the
// frame told last, so that a display draws again only what changed. The text screen is
// compared by what it shows (cells, cursor, blink phase), since the program rewrites
// unchanged texts while it waits; the picture by its count of changes. A platform notice
// stands over the text screen's status row.

#include <cstdint>
#include <optional>

#include "platform/model/ObservedGraphics.h"
#include "platform/model/ScreenArea.h"
#include "platform/model/StatusNotice.h"
#include "platform/model/TextScreenModel.h"
#include "platform/model/VgaFrame.h"

namespace almanor {

// Where the text cursor is drawn: in the frames, or by the display over them (a web page
// blinks it on the browser's compositor, so that a blink costs no frame).
enum class CursorDrawing { InFrame, ByDisplay };

class FrameTracker {
 public:
  FrameTracker(const TextScreenModel& text, const ObservedGraphics& graphics, const StatusNotice& notice,
               CursorDrawing cursor = CursorDrawing::InFrame)
      : text_(text), graphics_(graphics), notice_(notice), cursor_(cursor) {}

  // The frame shown at `now` (monotonic nanoseconds), when it is not the one told last,
  // kept here until the next call, with the part of it that differs from the frame told
  // last (all of it after a change of mode, picture or notice), so that a display draws
  // only that: a blinking cursor costs its cell.
  struct Update {
    const Frame& frame;
    PixelRect changed;
  };
  std::optional<Update> ChangedPart(std::int64_t now);
  // The first moment after `now` at which blinking alone can change the frame.
  std::optional<std::int64_t> NextBlinkChange(std::int64_t now) const;

 private:
  struct TextLook {
    TextScreenModel::Cells cells{};
    CursorPosition cursor;
    bool cursorVisible = false;
    CursorShape cursorShape = CursorShape::Underline;
    BlinkPhase blink;
    std::optional<std::string> notice;
    bool operator==(const TextLook&) const = default;
  };
  struct Look {
    bool picture = false;
    std::uint64_t pictureGeneration = 0;
    TextLook text;
    bool operator==(const Look&) const = default;
  };
  Look LookAt(std::int64_t now) const;
  Frame TextFrame(const TextLook& look) const;
  // Brings frame_ from the look told last to this one; answers the pixels it changed.
  PixelRect Redraw(const Look& look);

  const TextScreenModel& text_;
  const ObservedGraphics& graphics_;
  const StatusNotice& notice_;
  const CursorDrawing cursor_;
  std::optional<Look> told_;
  Frame frame_;
};

}  // namespace almanor
