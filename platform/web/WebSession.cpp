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
// A screen that stays the same this long after a key or a change has settled; a curtain's
// steps come faster.
constexpr std::int64_t SettleNanoseconds = 150'000'000;
// What changes this long after a key is the key's doing (a curtain closes in a second, and
// the new screen follows); later changes come by themselves.
constexpr std::int64_t KeyEffectNanoseconds = 2'000'000'000;

// The part grown to start and end at multiples of the step, within the canvas.
PixelRect ExactPart(const PixelRect& part, int step, const DeviceCanvas& canvas) {
  const auto down = [step](int n) { return n / step * step; };
  const auto up = [step](int n) { return (n + step - 1) / step * step; };
  const PixelRect grown{down(part.x), down(part.y), up(part.x + part.width) - down(part.x),
                        up(part.y + part.height) - down(part.y)};
  return Intersection(grown, {0, 0, canvas.Width(), canvas.Height()});
}
}  // namespace

WebSession::WebSession(const TextScreenModel& text, const ObservedGraphics& graphics)
    : text_(text), graphics_(graphics), frames_(text, graphics, notices_, CursorDrawing::ByDisplay),
      keyReadAt_(browser_page::MonotonicNanoseconds()) {
  browser_page::Connect(input_, [this](int width, int height) { Fit(width, height); });
  const PixelRect room = browser_page::ScreenRoom();
  Fit(room.width, room.height);
}

std::optional<KeyPress> WebSession::NextKey() {
  auto key = input_.Take();
  if (key) keyReadAt_ = browser_page::MonotonicNanoseconds();
  return key;
}

void WebSession::WaitUntil(std::optional<std::int64_t> deadline, bool untilKey) {
  for (;;) {
    const std::int64_t now = browser_page::MonotonicNanoseconds();
    PresentCursor(now, Present(now));
    if (untilKey && !input_.KeysWaiting()) Mirror(now);
    if (untilKey && input_.Arrived()) {
      lateness_ = 0;
      return;
    }
    if (deadline && now >= *deadline) {
      lateness_ = std::min(now - *deadline, LargestTimerSlack);
      return;
    }
    std::optional<std::int64_t> wakeAt = deadline;
    const auto earlier = [&wakeAt](std::optional<std::int64_t> moment) {
      if (moment && (!wakeAt || *moment < *wakeAt)) wakeAt = moment;
    };
    earlier(frames_.NextBlinkChange(now));
    const bool settling = changedAt_ || now - keyReadAt_ < SettleNanoseconds;
    if (untilKey && settling) earlier(std::max(changedAt_.value_or(keyReadAt_), keyReadAt_) + SettleNanoseconds);
    browser_page::NoteWaitingForKey(untilKey, settling);
    browser_page::Sleep(wakeAt ? std::optional(*wakeAt - now) : std::nullopt, untilKey);
  }
}

std::int64_t WebSession::ProgramMoment() const {
  return browser_page::MonotonicNanoseconds() - lateness_;
}

PixelRect WebSession::Present(std::int64_t now) {
  const auto update = frames_.ChangedPart(now);
  if (!update) return {};
  allVisible_ = graphics_.Planes().InGraphicsMode() || TextFrameStateAt(text_, now).blink.charactersOn;
  const PixelRect changed = canvas_.Show(update->frame, update->changed);
  if (!changed.Empty()) browser_page::PaintCanvas(canvas_, changed, allVisible_);
  return changed;
}

void WebSession::PresentCursor(std::int64_t now, const PixelRect& repainted) {
  CursorOverlay overlay;
  if (text_.CursorVisible() && !graphics_.Planes().InGraphicsMode() && !canvas_.Shown().pixels.empty()) {
    const CursorPosition at = text_.Cursor();
    const PixelRect cell{(at.column - 1) * TextCellWidth, (at.row - 1) * TextCellHeight, TextCellWidth, TextCellHeight};
    overlay = {true, at, text_.CursorShapeNow(), ExactPart(canvas_.TargetOf(cell), exactStep_, canvas_)};
  }
  if (overlay == cursor_ && Intersection(repainted, overlay.part).Empty()) return;
  cursor_ = overlay;
  if (!overlay.shown) {
    browser_page::HideCursor();
    return;
  }
  // The cell's pixels with the cursor drawn, shown over the canvas in the cursor's phases.
  Frame drawn = canvas_.Shown();
  const BlinkPhase cursorOn{TextFrameStateAt(text_, now).blink.charactersOn, true};
  RedrawTextCells(drawn, text_, cursorOn, {overlay.at.row - 1, overlay.at.column - 1, 1, 1});
  browser_page::ShowCursor(canvas_.ScaledPart(drawn, overlay.part), overlay.part, CursorCycleStart(now));
}

void WebSession::Fit(int width, int height) {
  const browser_page::CanvasPlace place = browser_page::PlaceCanvas(canvas_.Fit(width, height));
  canvas_.Resize(place.width, place.height);
  exactStep_ = place.exactStep;
  cursor_ = {};
  browser_page::PaintCanvas(canvas_, {0, 0, canvas_.Width(), canvas_.Height()}, allVisible_);
}

void WebSession::Mirror(std::int64_t now) {
  const bool picture = graphics_.Planes().InGraphicsMode();
  decltype(mirroredFrom_) from;
  if (picture) from = graphics_.Generation();
  else from = text_.AllCells();
  if (from != mirroredFrom_) {
    mirroredFrom_ = std::move(from);
    ScreenText text = picture ? PictureCaptionText(graphics_.Planes()) : TextScreenText(text_);
    if (text != mirrored_) {
      mirrored_ = std::move(text);
      browser_page::ShowText(mirrored_);
      // What changes by itself (the menu's clock, the lock indicators) is shown, not told.
      if (now - keyReadAt_ <= KeyEffectNanoseconds || changedAt_) changedAt_ = now;
      else told_ = mirrored_;
    }
  }
  if (!changedAt_ || now - *changedAt_ < SettleNanoseconds) return;
  browser_page::Announce(Announcement(told_, mirrored_));
  told_ = mirrored_;
  changedAt_.reset();
}

void WebSession::Finish(int status) {
  const std::int64_t now = browser_page::MonotonicNanoseconds();
  PresentCursor(now, Present(now));
  Mirror(now);
  if (changedAt_) browser_page::Announce(Announcement(told_, mirrored_));
  browser_page::ProgramEnded(status);
}

}  // namespace almanor
