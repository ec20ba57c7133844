#pragma once
// The PC stood in for by a terminal: the shared text screen and graphics planes shown
// through ncurses and libchafa, keys from the terminal, the host's clocks, the files of
// the current directory and the installed maps. Printer and speaker come from the caller.

#include "platform/Platform.h"
#include "platform/model/ColourVgaProbes.h"
#include "platform/model/ObservedGraphics.h"
#include "platform/model/PollPacing.h"
#include "platform/model/StatusNotice.h"
#include "platform/model/TextScreenModel.h"
#include "platform/model/VgaPlanes.h"
#include "platform/posix/PosixFiles.h"
#include "platform/posix/ProgramSearchPath.h"
#include "platform/terminal/TerminalSession.h"

namespace almanor {

// An empty poll blocks as PollPacing allows; a key ends it at once.
class TerminalKeyboard : public Keyboard {
 public:
  TerminalKeyboard(TerminalSession& session, PollPacing& pacing) : session_(session), pacing_(pacing) {}
  std::optional<KeyPress> PollKey() override;
  KeyPress WaitKey() override;
  std::uint8_t LockFlags() override;

 private:
  TerminalSession& session_;
  PollPacing& pacing_;
};

class TerminalClock : public Clock {
 public:
  TerminalClock(TerminalSession& session, PollPacing& pacing);
  TimeOfDay Now() override;
  std::uint32_t Ticks() override;
  void WaitForTickChange() override;
  std::int64_t FineNanoseconds() override { return MonotonicNanoseconds(); }
  void WaitUntilFine(std::int64_t deadline) override { session_.WaitUntil(deadline, false); }

 private:
  TerminalSession& session_;
  PollPacing& pacing_;
  std::int64_t start_;
};

class TerminalPlatform {
 public:
  // Takes over the terminal; throws std::runtime_error when there is none. The notice is
  // shown over the status row until the next key.
  TerminalPlatform(Printer& printer, Speaker& speaker, StatusNotice& notice);
  // A copy's services would still be the original's devices.
  TerminalPlatform(const TerminalPlatform&) = delete;
  TerminalPlatform& operator=(const TerminalPlatform&) = delete;

  Platform& Services() { return services_; }
  // Leaves the terminal with the program's last screen standing.
  void Finish() { session_.Finish(); }

 private:
  TextScreenModel screen_;
  VgaPlanes planes_;
  ObservedGraphics graphics_{planes_};
  TerminalSession session_;
  PollPacing pacing_;
  TerminalKeyboard keyboard_{session_, pacing_};
  TerminalClock clock_{session_, pacing_};
  ColourVgaProbes probes_;
  PosixFiles files_{ProgramSearchPath()};
  Platform services_;
};

}  // namespace almanor
