#include "platform/web/WebSession.h"

#include <algorithm>

#include "platform/ClockSound.h"
#include "platform/web/BrowserPage.h"

namespace almanor {

namespace {
// A wake-up later than a tick is no timer's slack: the page was held up (a hidden tab, a
// busy machine), and the program's time is then the browser's.
constexpr std::int64_t LargestTimerSlack = TickNanoseconds;
}  // namespace

std::optional<KeyPress> WebSession::NextKey() { return browser_page::TakeKey(); }

void WebSession::WaitUntil(std::optional<std::int64_t> deadline, bool untilKey) {
  for (;;) {
    const std::int64_t now = browser_page::MonotonicNanoseconds();
    Present(now);
    if (untilKey) Mirror();
    if (untilKey && browser_page::InputArrived()) {
      lateness_ = 0;
      return;
    }
    if (deadline && now >= *deadline) {
      lateness_ = std::min(now - *deadline, LargestTimerSlack);
      return;
    }
    std::optional<std::int64_t> wakeAt = deadline;
    if (const auto blink = presenter_.NextBlinkChange(now); blink && (!wakeAt || *blink < *wakeAt))
      wakeAt = blink;
    browser_page::NoteWaitingForKey(untilKey);
    browser_page::Sleep(wakeAt ? std::optional(*wakeAt - now) : std::nullopt, untilKey);
  }
}

std::int64_t WebSession::ProgramMoment() const {
  return browser_page::MonotonicNanoseconds() - lateness_;
}

void WebSession::Present(std::int64_t now) {
  if (const auto shown = presenter_.FrameIfChanged(now))
    browser_page::ShowFrame(shown->frame, shown->allVisible);
}

void WebSession::Mirror() {
  const bool picture = graphics_.Planes().InGraphicsMode();
  decltype(mirroredFrom_) from;
  if (picture) from = graphics_.Generation();
  else from = text_.AllCells();
  if (from == mirroredFrom_) return;
  mirroredFrom_ = std::move(from);
  ScreenLines lines = picture ? PictureCaptionLines(graphics_.Planes()) : TextScreenLines(text_);
  if (lines == mirrored_) return;
  mirrored_ = std::move(lines);
  browser_page::ShowLines(mirrored_);
}

void WebSession::Finish(int status) {
  Present(browser_page::MonotonicNanoseconds());
  Mirror();
  browser_page::ProgramEnded(status);
}

}  // namespace almanor
