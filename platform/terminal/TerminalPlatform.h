#pragma once
// The PC stood in for by a terminal: the shared text screen and graphics planes shown
// through ncurses and libchafa, keys from the terminal, the host's clock, the files of
// the current directory and the installed maps. Printer and speaker come from the caller.

#include "platform/Platform.h"
#include "platform/model/ColourVgaProbes.h"
#include "platform/model/PacedKeyboard.h"
#include "platform/model/PollPacing.h"
#include "platform/model/ScreenModels.h"
#include "platform/model/StatusNotice.h"
#include "platform/posix/HostClock.h"
#include "platform/posix/PosixFiles.h"
#include "platform/posix/ProgramSearchPath.h"
#include "platform/terminal/TerminalSession.h"

namespace almanor {

// The lock state can only be read, never followed: each read is noted for a re-check.
class TerminalKeyboard : public PacedKeyboard {
 public:
  TerminalKeyboard(TerminalSession& session, PollPacing& pacing) : PacedKeyboard(session, pacing), session_(session) {}
  std::uint8_t LockFlags() override;

 private:
  TerminalSession& session_;
};

class TerminalPlatform {
 public:
  // Takes over the terminal; throws std::runtime_error when there is none. The notice is
  // shown over the status row until the next key; the clock notes its tick waits in `ticks`.
  TerminalPlatform(Printer& printer, Speaker& speaker, StatusNotice& notice, TickMoment& ticks);
  // A copy's services would still be the original's devices.
  TerminalPlatform(const TerminalPlatform&) = delete;
  TerminalPlatform& operator=(const TerminalPlatform&) = delete;

  Platform& Services() { return services_; }
  // Leaves the terminal with the program's last screen standing.
  void Finish() { session_.Finish(); }

 private:
  ScreenModels screens_;
  TerminalSession session_;
  PollPacing pacing_;
  TerminalKeyboard keyboard_{session_, pacing_};
  HostClock clock_;
  ColourVgaProbes probes_;
  PosixFiles files_{ProgramSearchPath()};
  Platform services_;
};

}  // namespace almanor
