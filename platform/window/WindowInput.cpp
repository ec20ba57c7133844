#include "platform/window/WindowInput.h"

#include "platform/png/Screenshot.h"

namespace almanor {

namespace {
// What the window showed may be gone: it was resized, or shown again. (A resized window gets
// a new surface, which the frame window notices itself.)
bool ShowingAfresh(Uint8 windowEvent) {
  switch (windowEvent) {
    case SDL_WINDOWEVENT_SIZE_CHANGED:
    case SDL_WINDOWEVENT_SHOWN:
    case SDL_WINDOWEVENT_RESTORED:
    case SDL_WINDOWEVENT_MAXIMIZED: return true;
    default: return false;
  }
}
}  // namespace

bool WindowInput::HandleEvents(std::optional<int> milliseconds) {
  SDL_Event event;
  bool open = true;
  bool got = false;
  if (!milliseconds)
    got = SDL_WaitEvent(&event) == 1;
  else if (*milliseconds > 0)
    got = SDL_WaitEventTimeout(&event, *milliseconds) == 1;
  if (got) open = Handle(event);
  while (SDL_PollEvent(&event)) open = Handle(event) && open;
  keys_.Settle();
  return open;
}

bool WindowInput::Handle(const SDL_Event& event) {
  switch (event.type) {
    case SDL_QUIT: return false;
    case SDL_WINDOWEVENT:
      if (event.window.windowID != window_.Id()) break;
      if (event.window.event == SDL_WINDOWEVENT_CLOSE) return false;
      if (event.window.event == SDL_WINDOWEVENT_EXPOSED) window_.Exposed();
      if (ShowingAfresh(event.window.event)) window_.Invalidate();
      break;
    case SDL_SYSWMEVENT: window_.Handle(*event.syswm.msg); break;
    case SDL_KEYDOWN:
      if (const auto command = keys_.KeyDown(event.key.keysym)) Obey(*command);
      break;
    case SDL_TEXTINPUT: keys_.Text(event.text.text); break;
    default: break;
  }
  return true;
}

void WindowInput::Obey(WindowCommand command) {
  switch (command) {
    case WindowCommand::ToggleFullScreen: window_.ToggleFullScreen(); break;
    // A screenshot that cannot be written is not the program's concern.
    case WindowCommand::SaveScreenshot: SaveScreenshot(window_.Shown(), "."); break;
  }
}

}  // namespace almanor
