#pragma once
// One run on the web page: before every wait the canvas is brought up to date, and while
// the program waits for a key the page's text mirror too, with an announcement of what a
// key changed; waiting yields to the browser.

#include <cstdint>
#include <optional>
#include <variant>

#include "platform/model/EventLoop.h"
#include "platform/model/FrameTracker.h"
#include "platform/model/ObservedGraphics.h"
#include "platform/model/StatusNotice.h"
#include "platform/model/TextScreenModel.h"
#include "platform/web/DeviceCanvas.h"
#include "platform/web/PageInput.h"
#include "platform/web/ScreenMirror.h"

namespace almanor {

class WebSession : public EventLoop {
 public:
  WebSession(const TextScreenModel& text, const ObservedGraphics& graphics);
  WebSession(const WebSession&) = delete;
  WebSession& operator=(const WebSession&) = delete;

  // Presents what changed, then yields to the browser until the deadline (monotonic
  // nanoseconds; none: for ever) or, when untilKey, until a key waits or the lock state
  // changes. A blinking screen is shown in each of its phases meanwhile.
  void WaitUntil(std::optional<std::int64_t> deadline, bool untilKey) override;
  std::optional<KeyPress> NextKey() override;
  const PageInput& Input() const { return input_; }
  // Now in the program's own time: the browser's timers wake a wait late, and the program
  // means what it does after a wait to happen at the wait's deadline, not when it woke.
  std::int64_t ProgramMoment() const;
  // Leaves the program's last screen on the page.
  void Finish(int status);

 private:
  // Answers the canvas pixels painted anew.
  PixelRect Present(std::int64_t now);
  // The page's cursor over the canvas, which blinks by itself, is brought up to date with
  // the text screen's and with what `repainted` changed beneath it.
  void PresentCursor(std::int64_t now, const PixelRect& repainted);
  // The screen has room of this many device pixels.
  void Fit(int width, int height);
  // The program waits for a key: the screen's text goes to the page's mirror, and what a key
  // changed is announced once the screen has stayed so a while (a curtain is not told
  // step by step).
  void Mirror(std::int64_t now);

  const TextScreenModel& text_;
  const ObservedGraphics& graphics_;
  StatusNotice notices_;  // the page's printer never needs one
  FrameTracker frames_;
  DeviceCanvas canvas_;
  int exactStep_ = 1;  // the page places what starts at multiples of this exactly
  struct CursorOverlay {
    bool shown = false;
    CursorPosition at;
    CursorShape shape = CursorShape::Underline;
    PixelRect part;  // canvas pixels
    bool operator==(const CursorOverlay&) const = default;
  };
  CursorOverlay cursor_;
  PageInput input_;
  bool allVisible_ = true;
  // What the mirror was last made from, so that a polling program costs no text.
  std::variant<std::monostate, TextScreenModel::Cells, std::uint64_t> mirroredFrom_;
  ScreenText mirrored_;
  ScreenText told_;  // what screen readers were told of, or shown without telling
  // When the program last read a key; the first screen is told as if a key had made it.
  std::int64_t keyReadAt_;
  std::optional<std::int64_t> changedAt_;  // the last change still to be told
  std::int64_t lateness_ = 0;  // of the last wait that ran to its deadline
};

}  // namespace almanor
