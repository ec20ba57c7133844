#pragma once
// The PC stood in for by a desktop window: the shared text screen and graphics planes
// drawn as the VGA draws them, keys from the window, the host's clocks, a mouse driver
// whose pointer is the desktop's, the files of the current directory. Printer and speaker
// come from the caller.

#include "platform/Platform.h"
#include "platform/model/ColourVgaProbes.h"
#include "platform/model/MouseDriver.h"
#include "platform/model/ObservedGraphics.h"
#include "platform/model/TextScreenModel.h"
#include "platform/model/VgaPlanes.h"
#include "platform/posix/PosixFiles.h"
#include "platform/window/WindowSession.h"

namespace almanor {

class WindowKeyboard : public Keyboard {
 public:
  explicit WindowKeyboard(WindowSession& session) : session_(session) {}
  std::optional<KeyPress> PollKey() override;
  KeyPress WaitKey() override;
  std::uint8_t LockFlags() override { return session_.LockFlags(); }

 private:
  WindowSession& session_;
};

class WindowClock : public Clock {
 public:
  explicit WindowClock(WindowSession& session);
  TimeOfDay Now() override;
  std::uint32_t Ticks() override;
  void WaitForTickChange() override;
  std::int64_t FineNanoseconds() override { return SteadyNanoseconds(); }
  void WaitUntilFine(std::int64_t deadline) override { session_.WaitUntil(deadline, false); }

 private:
  WindowSession& session_;
  std::int64_t start_;
};

class WindowPlatform {
 public:
  // Opens the window; throws NoDisplay when no display can be reached.
  WindowPlatform(Printer& printer, Speaker& speaker);
  // A copy's services would still be the original's devices.
  WindowPlatform(const WindowPlatform&) = delete;
  WindowPlatform& operator=(const WindowPlatform&) = delete;

  Platform& Services() { return services_; }
  // The program's last screen stays until a key or the window's close.
  void Finish() { session_.Finish(); }

 private:
  TextScreenModel screen_;
  VgaPlanes planes_;
  ObservedGraphics graphics_{planes_};
  MouseDriver mouse_{true};
  WindowSession session_{screen_, graphics_, mouse_};
  WindowKeyboard keyboard_{session_};
  WindowClock clock_{session_};
  ColourVgaProbes probes_;
  PosixFiles files_;
  Platform services_;
};

}  // namespace almanor
