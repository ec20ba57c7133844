/*
 * Draws the graphics planes only when their generation differs from the one last drawn, and turns
 * a request to close into one Esc key.
 */
#include "platform/window/PictureWindow.h"

#include <utility>

namespace almanor {

namespace {
constexpr char PictureTitle[] = "Almanor";
constexpr KeyPress EscKey{0x1B, 0x01};
}  // namespace

PictureWindow::PictureWindow() : window_(PictureTitle) { SDL_StartTextInput(); }

void PictureWindow::Show(const ObservedGraphics& graphics) {
  // Empty until the first drawing, so the first call draws whatever the generation is.
  if (shown_ == graphics.Generation()) return;
  const Frame picture = RenderPictureFrame(graphics.Planes());
  window_.Show(picture, {0, 0, picture.width, picture.height});
  shown_ = graphics.Generation();
}

void PictureWindow::HandleEvents() {
  const bool open = input_.HandleEvents(0);
  window_.Refresh();
  if (open || closeAsked_) return;
  // Asked once: the map ends as for a key; the window goes with it.
  closeAsked_ = true;
  closeKey_ = EscKey;
}

std::optional<KeyPress> PictureWindow::NextKey() {
  if (const auto key = input_.NextKey()) return key;
  // Typed keys go first; the exchange empties closeKey_, so HasKey stops reporting the Esc once
  // taken.
  return std::exchange(closeKey_, std::nullopt);
}

}  // namespace almanor
