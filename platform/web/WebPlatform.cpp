/*
 * Connects the program's device services to the browser page. Clock readings also tell the pacing
 * when their answer will next change, so that polling can be paced by it. Tones are scheduled at
 * the session's program moment rather than at the raw clock, and printed bytes gather in a job
 * until it ends.
 */
#include "platform/web/WebPlatform.h"

#include <sys/stat.h>

#include "platform/model/PrintedText.h"
#include "platform/web/BrowserPage.h"
#include "platform/web/KeyTranslation.h"

namespace almanor {

namespace {
constexpr std::int64_t NanosecondsPerMillisecond = 1'000'000;
constexpr std::int64_t MillisecondsPerMinute = 60'000, MillisecondsPerSecond = 1000;
constexpr int MinutesPerHour = 60;
// The wall clock and the monotonic clock are read one after the other: waking this much
// after the computed second makes sure the time of day read then is the new one.
constexpr std::int64_t WallClockSlackNanoseconds = 2'000'000;
// Where the files fetched from the site are kept in the program's file system.
constexpr char MapsDirectory[] = "/maps";
constexpr int FirstParallelPrinter = 0;
constexpr std::uint8_t ReadyStatus = printer_status::NotBusy | printer_status::Selected;

FetchedFiles::Fetch FetchMap(const std::string& name) {
  return browser_page::FetchFile(name, std::string(MapsDirectory) + "/" + name);
}
}  // namespace

std::uint8_t WebKeyboard::LockFlags() { return LockFlagsOf(session_.Input().State()); }

WebClock::WebClock(WebSession& session, PollPacing& pacing)
    : session_(session), pacing_(pacing), start_(browser_page::MonotonicNanoseconds()) {}

// At millisecond 45,296,789 of the day the clock is 789 ms into its second, and minute 754 gives
// 12:34.
TimeOfDay WebClock::Now() {
  const std::int64_t millisecond = browser_page::MillisecondOfDay();
  const std::int64_t intoSecond = millisecond % MillisecondsPerSecond * NanosecondsPerMillisecond;
  pacing_.NoteRead(NextSecond(browser_page::MonotonicNanoseconds(), intoSecond) + WallClockSlackNanoseconds);
  const int minute = static_cast<int>(millisecond / MillisecondsPerMinute);
  return {minute / MinutesPerHour, minute % MinutesPerHour};
}

std::uint32_t WebClock::Ticks() {
  const std::int64_t now = browser_page::MonotonicNanoseconds();
  pacing_.NoteRead(NextTick(now, start_));
  // Ticks count from this clock's construction, not from midnight; the cast wraps at 32 bits.
  return static_cast<std::uint32_t>((now - start_) / TickNanoseconds);
}

void WebClock::WaitForTickChange() {
  // Counting from the same start_ as Ticks makes the wait end where that count steps; false keeps
  // keys from ending it early.
  session_.WaitUntil(NextTick(browser_page::MonotonicNanoseconds(), start_), false);
}

std::int64_t WebClock::FineNanoseconds() { return browser_page::MonotonicNanoseconds(); }

void WebSpeaker::ToneOn(int hertz) {
  // A frequency of zero or below becomes 0, the same request ToneOff makes.
  browser_page::ScheduleTone(hertz > 0 ? hertz : 0, session_.ProgramMoment());
}

void WebSpeaker::ToneOff() { browser_page::ScheduleTone(0, session_.ProgramMoment()); }

std::uint8_t PagePrinter::ProbeStatus(std::uint8_t, int printerNumber) {
  return printerNumber == FirstParallelPrinter ? ReadyStatus : printer_status::TimeOut;
}

void PagePrinter::EndJob() {
  // CloseAllChannels and the destructor end the job too, so one already ended must not print again
  // as an empty page.
  if (job_.empty()) return;
  browser_page::PrintJob(Cp437ToUtf8(job_));
  job_.clear();
}

WebPlatform::WebPlatform()
    : files_(PosixFiles::SearchPath{MapsDirectory}),
      fetched_(files_, FetchMap),
      services_{screen_, keyboard_, probes_, probes_, clock_, speaker_, printer_, fetched_, graphics_} {
  ::mkdir(MapsDirectory, 0755);
  // Text mode chosen with keep set leaves the text screen as it was.
  planes_.onTextMode = [this](bool keep) {
    if (!keep) screen_.SelectTextMode();
  };
}

}  // namespace almanor
