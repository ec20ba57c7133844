#include "platform/window/WindowSession.h"

#include <algorithm>

#include "platform/png/Screenshot.h"
#include "platform/posix/HostClock.h"

namespace almanor {

namespace {

constexpr char WindowTitle[] = "Almanor";
constexpr std::int64_t NanosecondsPerMillisecond = 1'000'000;

std::optional<std::int64_t> Earlier(std::optional<std::int64_t> a, std::optional<std::int64_t> b) {
  if (!a) return b;
  if (!b) return a;
  return std::min(*a, *b);
}

}  // namespace

WindowSession::WindowSession(const TextScreenModel& text, const ObservedGraphics& graphics, const MouseDriver& mouse)
    : window_(WindowTitle), frames_(text, graphics), mouse_(mouse) {
  SDL_StartTextInput();
}

void WindowSession::WaitUntil(std::optional<std::int64_t> deadline, bool untilKey) {
  for (;;) {
    const std::int64_t now = MonotonicNanoseconds();
    Present(now);
    if (untilKey && (keys_.HasKey() || LocksChanged())) return;
    if (deadline && now >= *deadline) return;
    WaitForEvents(Earlier(deadline, frames_.NextBlinkChange(now)));
    if (closed_) throw WindowClosed{};
  }
}

std::uint8_t WindowSession::LockFlags() {
  locksSeen_ = LockFlagsOf(static_cast<Uint16>(SDL_GetModState()));
  return locksSeen_;
}

// A lock key changes what the program reads without giving a key: a poll ends for it once.
bool WindowSession::LocksChanged() {
  const std::uint8_t locks = locksSeen_;
  return LockFlags() != locks;
}

void WindowSession::Finish() {
  try {
    WaitUntil(std::nullopt, true);
  } catch (const WindowClosed&) {
    // Closing the window is as good as a key here.
  }
}

void WindowSession::Present(std::int64_t now) {
  if (auto frame = frames_.ChangedFrame(now)) window_.Show(std::move(*frame));
  if (const bool shown = mouse_.PointerShown(); pointerShown_ != shown) {
    SDL_ShowCursor(shown ? SDL_ENABLE : SDL_DISABLE);
    pointerShown_ = shown;
  }
}

void WindowSession::WaitForEvents(std::optional<std::int64_t> wakeAt) {
  SDL_Event event;
  bool got = false;
  if (!wakeAt) {
    got = SDL_WaitEvent(&event) == 1;
  } else if (const std::int64_t left = *wakeAt - MonotonicNanoseconds(); left > 0) {
    // Whole milliseconds, rounded up: waking a little late is harmless, since every
    // deadline is counted from a fixed start; waking early would cost a second wake-up.
    const auto milliseconds = static_cast<int>((left + NanosecondsPerMillisecond - 1) / NanosecondsPerMillisecond);
    got = SDL_WaitEventTimeout(&event, milliseconds) == 1;
  }
  if (got) Handle(event);
  while (SDL_PollEvent(&event)) Handle(event);
  keys_.Settle();
}

void WindowSession::Handle(const SDL_Event& event) {
  switch (event.type) {
    case SDL_QUIT: closed_ = true; break;
    case SDL_KEYDOWN:
      if (const auto command = keys_.KeyDown(event.key.keysym)) Obey(*command);
      break;
    case SDL_TEXTINPUT: keys_.Text(event.text.text); break;
    case SDL_WINDOWEVENT:
      if (event.window.event == SDL_WINDOWEVENT_EXPOSED || event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED)
        window_.Redraw();
      break;
    case SDL_RENDER_TARGETS_RESET: window_.Redraw(); break;
    case SDL_RENDER_DEVICE_RESET: window_.TexturesLost(); break;
    default: break;
  }
}

void WindowSession::Obey(WindowCommand command) {
  switch (command) {
    case WindowCommand::ToggleFullScreen: window_.ToggleFullScreen(); break;
    // A screenshot that cannot be written is not the program's concern.
    case WindowCommand::SaveScreenshot: SaveScreenshot(window_.Shown(), "."); break;
  }
}

}  // namespace almanor
