/*
 * Turns the screen's state at a moment into a comparable look and draws a frame only when that
 * look is new. FrameIfChanged compares it with shown_, the last look answered, and stores it
 * before rendering.
 */
#include "platform/web/ScreenPresenter.h"

namespace almanor {

ScreenPresenter::Look ScreenPresenter::LookAt(std::int64_t now) const {
  // A picture is compared by its generation number alone, never pixel by pixel.
  if (graphics_.Planes().InGraphicsMode()) return graphics_.Generation();
  // A hidden cursor's place and shape show nothing.
  const bool cursor = text_.CursorVisible();
  return TextLook{text_.AllCells(), cursor ? text_.Cursor() : CursorPosition{}, cursor,
                  cursor ? text_.CursorShapeNow() : CursorShape::Underline, TextFrameStateAt(text_, now).blink};
}

std::optional<PresentedFrame> ScreenPresenter::FrameIfChanged(std::int64_t now) {
  Look look = LookAt(now);
  // shown_ starts as monostate, which equals no look, so the first call draws.
  if (look == shown_) return std::nullopt;
  shown_ = std::move(look);
  if (const auto* text = std::get_if<TextLook>(&shown_))
    return PresentedFrame{RenderTextFrame(text_, text->blink), text->blink == BlinkPhase{}};
  return PresentedFrame{RenderPictureFrame(graphics_.Planes()), true};
}

std::optional<std::int64_t> ScreenPresenter::NextBlinkChange(std::int64_t now) const {
  if (graphics_.Planes().InGraphicsMode()) return std::nullopt;
  return almanor::NextBlinkChange(text_, now);
}

}  // namespace almanor
