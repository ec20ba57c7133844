#include "platform/window/WindowSession.h"

#include <algorithm>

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

WindowSession::WindowSession(const TextScreenModel& text, const ObservedGraphics& graphics, const MouseDriver& mouse,
                             StatusNotice& notice)
    : window_(WindowTitle), frames_(text, graphics, notice), mouse_(mouse), notice_(notice) {
  SDL_StartTextInput();
}

void WindowSession::WaitUntil(std::optional<std::int64_t> deadline, bool untilKey) {
  for (;;) {
    const std::int64_t now = MonotonicNanoseconds();
    Present(now);
    if (untilKey && (input_.HasKey() || LocksChanged())) return;
    if (deadline && now >= *deadline) return;
    // A window nobody sees has no blink to show.
    WaitForEvents(window_.Seen() ? Earlier(deadline, frames_.NextBlinkChange(now)) : deadline);
    if (closed_) throw WindowClosed{};
  }
}

std::optional<KeyPress> WindowSession::NextKey() {
  std::optional<KeyPress> key = input_.NextKey();
  if (key) notice_.Dismiss();
  return key;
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
  if (window_.Seen()) {
    if (const auto update = frames_.ChangedPart(now)) window_.Show(update->frame, update->changed);
    window_.Refresh();
  }
  if (const bool shown = mouse_.PointerShown(); pointerShown_ != shown) {
    SDL_ShowCursor(shown ? SDL_ENABLE : SDL_DISABLE);
    pointerShown_ = shown;
  }
}

void WindowSession::WaitForEvents(std::optional<std::int64_t> wakeAt) {
  std::optional<int> milliseconds;
  if (wakeAt) {
    // Whole milliseconds, rounded up: waking a little late is harmless, since every
    // deadline is counted from a fixed start; waking early would cost a second wake-up.
    const std::int64_t left = std::max<std::int64_t>(0, *wakeAt - MonotonicNanoseconds());
    milliseconds = static_cast<int>((left + NanosecondsPerMillisecond - 1) / NanosecondsPerMillisecond);
  }
  if (!input_.HandleEvents(milliseconds)) closed_ = true;
}

}  // namespace almanor
