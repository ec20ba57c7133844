#pragma once
// One run in a terminal: learns at the start which terminal it is from its answers,
// presents the text screen (with a platform notice over its status row until the next key)
// or the picture before every wait, reads key bytes while waiting, and follows resizes,
// suspends and the end of the run. A picture shown in a window of its own leaves the text
// screen in the terminal; keys typed in either count, fifteen at most waiting.

#include <cstdint>
#include <deque>
#include <optional>
#include <string>
#include <termios.h>
#include <utility>

#include "platform/model/EventLoop.h"
#include "platform/model/KeyBuffer.h"
#include "platform/model/ObservedGraphics.h"
#include "platform/model/StatusNotice.h"
#include "platform/model/TextScreenModel.h"
#include "platform/posix/HostClock.h"
#include "platform/terminal/KeyDecoder.h"
#include "platform/terminal/PictureProtocol.h"
#include "platform/terminal/PictureRenderer.h"
#include "platform/terminal/TerminalIdentity.h"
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
  // Whether a request sent through a multiplexer reached the terminal it runs in: the
  // answers to the primary attributes before it, and how long to wait for one more.
  struct PassThroughCheck {
    int answersBefore = 0;
    std::int64_t deadline = 0;
  };

  // Asks the terminal who it is and waits a moment for the answers; keys typed meanwhile
  // are kept.
  void Identify();
  // The modes switched on while the program runs, and what puts them back.
  std::string ModesOn() const;
  std::string ModesOff() const;
  // What a signal writes to the terminal before the run ends.
  std::string LeaveSequence() const;
  void Present();
  void PresentPicture();
  void PresentText();
  // A notice of the terminal's own is shown once nothing else stands on the status row.
  void ShowTerminalNotice();
  void FollowPassThrough(std::int64_t now);
  PictureProtocol ChosenProtocol();
  // The picture in its window, opened when it is not yet; false when none can open.
  bool ShowPictureWindow();
  // The window's keys and the decoder's join the keys waiting.
  void TakeWindowKeys();
  void TakeDecodedKeys();
  bool HasKey() const { return !keys_.Empty(); }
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
  KeyBuffer keys_;
  TerminalKind kind_ = TerminalKind::Unknown;
  Multiplexer multiplexer_ = Multiplexer::None;
  std::optional<PassThroughCheck> passThrough_;
  std::deque<std::string> terminalNotices_;
  std::optional<bool> reportedSixel_;  // what the primary attributes said, once they came
  std::optional<PictureProtocol> pictureProtocol_;
  std::optional<std::uint64_t> pictureShown_;  // the generation of the picture on screen
  CellGrid symbols_;  // the picture in symbols, while it is shown
  std::optional<PictureWindow> pictureWindow_;
  // The text screen's and the notice's generations last presented.
  std::optional<std::pair<std::uint64_t, std::uint64_t>> presentedText_;
  bool locksReadable_ = true;
  bool finished_ = false;
};

}  // namespace almanor
