#include "platform/model/FrameTracker.h"

#include "platform/model/VgaBlink.h"

namespace almanor {

FrameTracker::Look FrameTracker::LookAt(std::int64_t now) const {
  if (graphics_.Planes().InGraphicsMode()) return {true, graphics_.Generation(), {}};
  TextLook look{text_.AllCells(), {}, text_.CursorVisible(), CursorShape::Underline, TextFrameStateAt(text_, now).blink};
  // A hidden cursor's place and shape show nothing.
  if (look.cursorVisible) {
    look.cursor = text_.Cursor();
    look.cursorShape = text_.CursorShapeNow();
  }
  return {false, 0, look};
}

std::optional<Frame> FrameTracker::ChangedFrame(std::int64_t now) {
  Look look = LookAt(now);
  if (told_ == look) return std::nullopt;
  Frame frame = look.picture ? RenderPictureFrame(graphics_.Planes()) : RenderTextFrame(text_, look.text.blink);
  told_ = std::move(look);
  return frame;
}

std::optional<std::int64_t> FrameTracker::NextBlinkChange(std::int64_t now) const {
  if (graphics_.Planes().InGraphicsMode()) return std::nullopt;
  return almanor::NextBlinkChange(text_, now);
}

}  // namespace almanor
