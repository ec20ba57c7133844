#pragma once
// One run in a terminal: presents the text screen (with a platform notice over its status
// row until the next key) or the picture before every wait, reads key bytes while
// waiting, and follows resizes, suspends and the end of the run. A picture shown in a
// window of its own leaves the text screen in the terminal; keys typed in either count.

#include <cstdint>
#include <deque>
#include <optional>
#include <termios.h>
#include <utility>

#include "platform/model/EventLoop.h"
#include "platform/model/ObservedGraphics.h"
#include "platform/model/StatusNotice.h"
#include "platform/model/TextScreenModel.h"
#include "platform/posix/HostClock.h"
#include "platform/terminal/KeyDecoder.h"
#include "platform/terminal/PictureProtocol.h"
#include "platform/terminal/PictureRenderer.h"
#include "platform/terminal/TerminalScreen.h"
#include "platform/window/PictureWindow.h"

namespace almanor {

class TerminalSession : public EventLoop {
 public:
  TerminalSession(const TextScreenModel& text, const ObservedGraphics& graphics,
                  GraphicsSetting setting, StatusNotice& notice);
  ~TerminalSession();
  TerminalSession(const TerminalSession&) = delete;
  TerminalSession& operator=(const TerminalSession&) = delete;

  // Presents what changed, then waits until the deadline (monotonic nanoseconds; none:
  // for ever) or, when untilKey, until a key is ready.
  void WaitUntil(std::optional<std::int64_t> deadline, bool untilKey) override;
  // The next key; a key read dismisses the status notice.
  std::optional<KeyPress> NextKey() override;
  // The lock bits, where the terminal lets a program read them (the Linux console).
  std::optional<std::uint8_t> LockFlags();
  // The final screen stays in the terminal, the cursor on the program's cursor row.
  void Finish();

 private:
  void Present();
  void PresentPicture();
  void PresentText();
  PictureProtocol ChosenProtocol();
  // The picture in its window, opened when it is not yet; false when none can open.
  bool ShowPictureWindow();
  // The window's keys join the terminal's.
  void TakeWindowKeys();
  bool HasKey() const { return decoder_.HasKey() || !windowKeys_.empty(); }
  // Flow control off, Ctrl+\ a key; what the terminal had is put back when curses ends.
  void TakeInputModes();
  void FollowSignals();
  void DropPicture();
  void ReadInput(std::optional<std::int64_t> wakeAt);
  bool KittyPossible() const;

  const TextScreenModel& text_;
  const ObservedGraphics& graphics_;
  GraphicsSetting setting_;
  StatusNotice& notice_;
  int inputFd_;
  termios original_;
  TerminalScreen screen_;
  PictureRenderer renderer_;
  KeyDecoder decoder_;
  std::optional<PictureProtocol> pictureProtocol_;
  std::optional<std::uint64_t> pictureShown_;  // the generation of the picture on screen
  CellGrid symbols_;  // the picture in symbols, while it is shown
  std::optional<PictureWindow> pictureWindow_;
  std::deque<KeyPress> windowKeys_;
  // The text screen's and the notice's generations last presented.
  std::optional<std::pair<std::uint64_t, std::uint64_t>> presentedText_;
  bool locksReadable_ = true;
  bool finished_ = false;
};

}  // namespace almanor
