#pragma once
// One run in a terminal: presents the text screen or the picture before every wait,
// reads key bytes while waiting, and follows resizes, suspends and the end of the run.

#include <cstdint>
#include <optional>
#include <termios.h>

#include "platform/model/ObservedGraphics.h"
#include "platform/model/TextScreenModel.h"
#include "platform/terminal/KeyDecoder.h"
#include "platform/terminal/PictureProtocol.h"
#include "platform/terminal/PictureRenderer.h"
#include "platform/terminal/TerminalScreen.h"

namespace almanor {

// Nanoseconds on the monotonic clock.
std::int64_t MonotonicNanoseconds();

class TerminalSession {
 public:
  TerminalSession(const TextScreenModel& text, const ObservedGraphics& graphics,
                  GraphicsSetting setting);
  ~TerminalSession();
  TerminalSession(const TerminalSession&) = delete;
  TerminalSession& operator=(const TerminalSession&) = delete;

  // Presents what changed, then waits until the deadline (monotonic nanoseconds; none:
  // for ever) or, when untilKey, until a key is ready.
  void WaitUntil(std::optional<std::int64_t> deadline, bool untilKey);
  std::optional<KeyPress> NextKey() { return decoder_.NextKey(); }
  // The lock bits, where the terminal lets a program read them (the Linux console).
  std::optional<std::uint8_t> LockFlags();
  // The final screen stays in the terminal, the cursor on the program's cursor row.
  void Finish();

 private:
  void Present();
  void PresentPicture();
  // Flow control off, Ctrl+\ a key; what the terminal had is put back when curses ends.
  void TakeInputModes();
  void FollowSignals();
  void ReadInput(std::optional<std::int64_t> wakeAt);
  bool KittyPossible() const;

  const TextScreenModel& text_;
  const ObservedGraphics& graphics_;
  GraphicsSetting setting_;
  int inputFd_;
  termios original_;
  TerminalScreen screen_;
  PictureRenderer renderer_;
  KeyDecoder decoder_;
  std::optional<PictureProtocol> pictureProtocol_;
  std::optional<std::uint64_t> pictureShown_;  // the generation of the picture on screen
  bool locksReadable_ = true;
  bool finished_ = false;
};

}  // namespace almanor
