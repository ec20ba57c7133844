#include "platform/web/WebPlatform.h"

#include "platform/host/SpoolerText.h"
#include "platform/web/BrowserPage.h"
#include "platform/web/KeyTranslation.h"

namespace almanor {

namespace {
// How long an empty key poll waits for a key: short enough for the menu clock, long
// enough that a polling loop stays idle.
constexpr std::int64_t PollWaitNanoseconds = 20'000'000;
constexpr int MinutesPerHour = 60;
// Where the page's packed files stand in the program's file system.
constexpr char MapsDirectory[] = "/maps";
constexpr int FirstParallelPrinter = 0;
constexpr std::uint8_t ReadyStatus = printer_status::NotBusy | printer_status::Selected;
}  // namespace

std::optional<KeyPress> WebKeyboard::PollKey() {
  session_.WaitUntil(browser_page::MonotonicNanoseconds() + PollWaitNanoseconds, true);
  return browser_page::TakeKey();
}

KeyPress WebKeyboard::WaitKey() {
  for (;;) {
    session_.WaitUntil(std::nullopt, true);
    if (const auto key = browser_page::TakeKey()) return *key;
  }
}

std::uint8_t WebKeyboard::LockFlags() { return LockFlagsOf(browser_page::KeyState()); }

WebClock::WebClock(WebSession& session)
    : session_(session), start_(browser_page::MonotonicNanoseconds()) {}

TimeOfDay WebClock::Now() {
  const int minute = browser_page::MinuteOfDay();
  return {minute / MinutesPerHour, minute % MinutesPerHour};
}

std::uint32_t WebClock::Ticks() {
  return static_cast<std::uint32_t>((browser_page::MonotonicNanoseconds() - start_) / TickNanoseconds);
}

void WebClock::WaitForTickChange() {
  const std::int64_t elapsed = browser_page::MonotonicNanoseconds() - start_;
  session_.WaitUntil(start_ + (elapsed / TickNanoseconds + 1) * TickNanoseconds, false);
}

std::int64_t WebClock::FineNanoseconds() { return browser_page::MonotonicNanoseconds(); }

void WebSpeaker::ToneOn(int hertz) {
  browser_page::ScheduleTone(hertz > 0 ? hertz : 0, session_.ProgramMoment());
}

void WebSpeaker::ToneOff() { browser_page::ScheduleTone(0, session_.ProgramMoment()); }

std::uint8_t PagePrinter::ProbeStatus(std::uint8_t, int printerNumber) {
  return printerNumber == FirstParallelPrinter ? ReadyStatus : printer_status::TimeOut;
}

void PagePrinter::EndJob() {
  if (job_.empty()) return;
  browser_page::PrintJob(Cp437ToUtf8(job_));
  job_.clear();
}

WebPlatform::WebPlatform()
    : files_(PosixFiles::SearchPath{MapsDirectory}),
      services_{screen_, keyboard_, probes_, probes_, clock_, speaker_, printer_, files_, graphics_} {
  planes_.onTextMode = [this](bool keep) {
    if (!keep) screen_.SelectTextMode();
  };
}

}  // namespace almanor
