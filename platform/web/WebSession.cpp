#include "platform/web/WebSession.h"

#include <algorithm>

#include "platform/ClockSound.h"
#include "platform/model/VgaBlink.h"
#include "platform/web/BrowserPage.h"

namespace almanor {

namespace {
// A wake-up later than a tick is no timer's slack: the page was held up (a hidden tab, a
// busy machine), and the program's time is then the browser's.
constexpr std::int64_t LargestTimerSlack = TickNanoseconds;
}  // namespace

WebSession::WebSession(const TextScreenModel& text, const ObservedGraphics& graphics)
    : text_(text), graphics_(graphics), frames_(text, graphics, notices_) {
  browser_page::Connect(input_, [this](int width, int height) { Fit(width, height); });
  const PixelRect room = browser_page::ScreenRoom();
  Fit(room.width, room.height);
}

std::optional<KeyPress> WebSession::NextKey() {
  auto key = input_.Take();
  if (key) keyRead_ = true;
  return key;
}

void WebSession::WaitUntil(std::optional<std::int64_t> deadline, bool untilKey) {
  for (;;) {
    const std::int64_t now = browser_page::MonotonicNanoseconds();
    Present(now);
    if (untilKey && !input_.KeysWaiting()) Mirror();
    if (untilKey && input_.Arrived()) {
      lateness_ = 0;
      return;
    }
    if (deadline && now >= *deadline) {
      lateness_ = std::min(now - *deadline, LargestTimerSlack);
      return;
    }
    std::optional<std::int64_t> wakeAt = deadline;
    if (const auto blink = frames_.NextBlinkChange(now); blink && (!wakeAt || *blink < *wakeAt)) wakeAt = blink;
    browser_page::NoteWaitingForKey(untilKey);
    browser_page::Sleep(wakeAt ? std::optional(*wakeAt - now) : std::nullopt, untilKey);
  }
}

std::int64_t WebSession::ProgramMoment() const {
  return browser_page::MonotonicNanoseconds() - lateness_;
}

void WebSession::Present(std::int64_t now) {
  const auto update = frames_.ChangedPart(now);
  if (!update) return;
  allVisible_ = graphics_.Planes().InGraphicsMode() || TextFrameStateAt(text_, now).blink == BlinkPhase{};
  const PixelRect changed = canvas_.Show(update->frame, update->changed);
  if (!changed.Empty()) browser_page::PaintCanvas(canvas_, changed, allVisible_);
}

void WebSession::Fit(int width, int height) {
  const PixelRect shown = browser_page::PlaceCanvas(canvas_.Fit(width, height));
  canvas_.Resize(shown.width, shown.height);
  browser_page::PaintCanvas(canvas_, {0, 0, canvas_.Width(), canvas_.Height()}, allVisible_);
}

void WebSession::Mirror() {
  // A key that changed nothing has had its say: what changes later by itself (the menu's
  // clock, the lock indicators) is shown but not told.
  const bool told = keyRead_;
  keyRead_ = false;
  const bool picture = graphics_.Planes().InGraphicsMode();
  decltype(mirroredFrom_) from;
  if (picture) from = graphics_.Generation();
  else from = text_.AllCells();
  if (from == mirroredFrom_) return;
  mirroredFrom_ = std::move(from);
  ScreenText text = picture ? PictureCaptionText(graphics_.Planes()) : TextScreenText(text_);
  if (text == mirrored_) return;
  if (told) browser_page::Announce(Announcement(mirrored_, text));
  mirrored_ = std::move(text);
  browser_page::ShowText(mirrored_);
}

void WebSession::Finish(int status) {
  Present(browser_page::MonotonicNanoseconds());
  Mirror();
  browser_page::ProgramEnded(status);
}

}  // namespace almanor
