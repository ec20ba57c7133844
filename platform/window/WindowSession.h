#pragma once
// One run in a desktop window: before every wait it shows the screen models' frame when it
// changed, and while waiting it sleeps in SDL's event wait until the deadline, the next
// blink phase or an event, turning key events into PC keys that wait in order. While nobody
// can see the window it draws nothing and no blink wakes it.

#include <cstdint>
#include <optional>

#include "platform/model/EventLoop.h"
#include "platform/model/FrameTracker.h"
#include "platform/model/MouseDriver.h"
#include "platform/window/FrameWindow.h"
#include "platform/window/WindowInput.h"
#include "platform/window/SdlVideo.h"

namespace almanor {

// The user closed the window: the run ends at once. Thrown out of the waits.
struct WindowClosed {};

class WindowSession : public EventLoop {
 public:
  // Opens the window; throws NoDisplay. The notice is shown over the status row until the
  // next key.
  WindowSession(const TextScreenModel& text, const ObservedGraphics& graphics, const MouseDriver& mouse,
                StatusNotice& notice);

  // Shows what changed, then waits until the deadline (none: for ever) or, when untilKey,
  // until a key waits or the lock state is no longer the one last read. Throws
  // WindowClosed.
  void WaitUntil(std::optional<std::int64_t> deadline, bool untilKey) override;
  // The next key; a key read dismisses the status notice.
  std::optional<KeyPress> NextKey() override;
  std::uint8_t LockFlags();
  // The program has ended: its last screen stays until a key or the window is closed.
  void Finish();

 private:
  bool LocksChanged();
  void Present(std::int64_t now);
  void WaitForEvents(std::optional<std::int64_t> wakeAt);

  FrameWindow window_;
  FrameTracker frames_;
  const MouseDriver& mouse_;
  StatusNotice& notice_;
  WindowInput input_{window_};
  std::optional<bool> pointerShown_;
  std::uint8_t locksSeen_ = 0;
  bool closed_ = false;
};

}  // namespace almanor
