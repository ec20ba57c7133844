#pragma once
// The PC stood in for by a desktop window: the shared text screen and graphics planes
// drawn as the VGA draws them, keys from the window, the host's clock, a mouse driver
// whose pointer is the desktop's, the files of the current directory and the installed
// maps. Printer and speaker come from the caller.

#include "platform/Platform.h"
#include "platform/model/ColourVgaProbes.h"
#include "platform/model/MouseDriver.h"
#include "platform/model/PacedKeyboard.h"
#include "platform/model/PollPacing.h"
#include "platform/model/ScreenModels.h"
#include "platform/model/StatusNotice.h"
#include "platform/posix/HostClock.h"
#include "platform/posix/PosixFiles.h"
#include "platform/posix/ProgramSearchPath.h"
#include "platform/window/WindowSession.h"

namespace almanor {

// Each change of the lock state arrives like a key, so reading it notes nothing.
class WindowKeyboard : public PacedKeyboard {
 public:
  WindowKeyboard(WindowSession& session, PollPacing& pacing) : PacedKeyboard(session, pacing), session_(session) {}
  std::uint8_t LockFlags() override { return session_.LockFlags(); }

 private:
  WindowSession& session_;
};

class WindowPlatform {
 public:
  // Opens the window; throws NoDisplay when no display can be reached. The notice is
  // shown over the status row until the next key; the clock notes its tick waits in `ticks`.
  WindowPlatform(Printer& printer, Speaker& speaker, StatusNotice& notice, TickMoment& ticks);
  // A copy's services would still be the original's devices.
  WindowPlatform(const WindowPlatform&) = delete;
  WindowPlatform& operator=(const WindowPlatform&) = delete;

  Platform& Services() { return services_; }
  // The program's last screen stays until a key or the window's close.
  void Finish() { session_.Finish(); }

 private:
  ScreenModels screens_;
  MouseDriver mouse_;
  WindowSession session_;
  PollPacing pacing_;
  WindowKeyboard keyboard_{session_, pacing_};
  HostClock clock_;
  ColourVgaProbes probes_;
  PosixFiles files_{ProgramSearchPath()};
  Platform services_;
};

}  // namespace almanor
