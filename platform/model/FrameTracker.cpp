#include "platform/model/FrameTracker.h"

#include "platform/model/VgaBlink.h"

namespace almanor {

FrameTracker::Look FrameTracker::LookAt(std::int64_t now) const {
  if (graphics_.Planes().InGraphicsMode()) return {true, graphics_.Generation(), {}};
  TextLook look{text_.AllCells(), {}, text_.CursorVisible(), CursorShape::Underline, TextFrameStateAt(text_, now).blink,
                notice_.Text()};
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
  Frame frame = look.picture ? RenderPictureFrame(graphics_.Planes()) : TextFrame(look.text);
  told_ = std::move(look);
  return frame;
}

Frame FrameTracker::TextFrame(const TextLook& look) const {
  if (!look.notice) return RenderTextFrame(text_, look.blink);
  TextScreenModel shown = text_;
  TextScreenModel::Cells cells = look.cells;
  OverlayStatusNotice(cells, *look.notice);
  for (int column = 1; column <= ScreenColumns; ++column)
    shown.WriteCell(ScreenRows, column, cells[(ScreenRows - 1) * ScreenColumns + column - 1]);
  return RenderTextFrame(shown, look.blink);
}

std::optional<std::int64_t> FrameTracker::NextBlinkChange(std::int64_t now) const {
  if (graphics_.Planes().InGraphicsMode()) return std::nullopt;
  return almanor::NextBlinkChange(text_, now);
}

}  // namespace almanor
