#pragma once
// The PC stood in for by a web page: the shared text screen and graphics planes drawn on
// its canvas, keys from the page, the browser's clocks, the speaker through Web Audio, the
// printer through the browser's print dialog, and the maps fetched from the page's site as
// the program looks for them.

#include <string>

#include "platform/Platform.h"
#include "platform/model/ColourVgaProbes.h"
#include "platform/model/ObservedGraphics.h"
#include "platform/model/PacedKeyboard.h"
#include "platform/model/PollPacing.h"
#include "platform/model/TextScreenModel.h"
#include "platform/model/VgaPlanes.h"
#include "platform/posix/PosixFiles.h"
#include "platform/web/FetchedFiles.h"
#include "platform/web/WebSession.h"

namespace almanor {

// A change of the lock state ends a wait like a key, so reading the locks notes nothing.
class WebKeyboard : public PacedKeyboard {
 public:
  WebKeyboard(WebSession& session, PollPacing& pacing) : PacedKeyboard(session, pacing), session_(session) {}
  std::uint8_t LockFlags() override;

 private:
  const WebSession& session_;
};

class WebClock : public Clock {
 public:
  WebClock(WebSession& session, PollPacing& pacing);
  TimeOfDay Now() override;
  std::uint32_t Ticks() override;
  void WaitForTickChange() override;
  std::int64_t FineNanoseconds() override;
  void WaitUntilFine(std::int64_t deadline) override { session_.WaitUntil(deadline, false); }

 private:
  WebSession& session_;
  PollPacing& pacing_;
  std::int64_t start_;
};

// Each change sounds at the moment the program made it, in its own time.
class WebSpeaker : public Speaker {
 public:
  explicit WebSpeaker(const WebSession& session) : session_(session) {}
  void ToneOn(int hertz) override;
  void ToneOff() override;

 private:
  const WebSession& session_;
};

// The page's printer is always ready; each job, ended as the host printer ends its jobs,
// opens the print dialog.
class PagePrinter final : public Printer {
 public:
  ~PagePrinter() override { EndJob(); }
  std::uint8_t ProbeStatus(std::uint8_t character, int printerNumber) override;
  // Jobs are formed from what is sent, so an open channel needs nothing of its own.
  void OpenChannel(std::string_view) override {}
  void Send(std::string_view bytes) override { job_.append(bytes); }
  void EndJob() override;
  void CloseAllChannels() override { EndJob(); }

 private:
  std::string job_;
};

class WebPlatform {
 public:
  WebPlatform();
  // A copy's services would still be the original's devices.
  WebPlatform(const WebPlatform&) = delete;
  WebPlatform& operator=(const WebPlatform&) = delete;

  Platform& Services() { return services_; }
  // Leaves the program's last screen on the page.
  void Finish(int status) { session_.Finish(status); }

 private:
  TextScreenModel screen_;
  VgaPlanes planes_;
  ObservedGraphics graphics_{planes_};
  WebSession session_{screen_, graphics_};
  PollPacing pacing_;
  WebKeyboard keyboard_{session_, pacing_};
  WebClock clock_{session_, pacing_};
  WebSpeaker speaker_{session_};
  PagePrinter printer_;
  ColourVgaProbes probes_;
  PosixFiles files_;
  FetchedFiles fetched_;
  Platform services_;
};

}  // namespace almanor
