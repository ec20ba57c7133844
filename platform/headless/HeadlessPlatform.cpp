/*
 * Runs a program against simulated devices on one virtual clock, so a run depends on its script
 * and not on real time. The clock's now_ moves when the program waits or when an empty poll
 * reaches a scripted pause; reading the time only notes in the shared pacing object when to wake.
 * PollKey takes that moment and the script decides whether a key, a sleep or a queued action comes
 * next. Speaker and printer calls end up in logs that can be compared afterwards.
 */
#include "platform/headless/HeadlessPlatform.h"

#include <algorithm>
#include <cmath>

namespace almanor {

namespace {
constexpr std::int64_t NanosecondsPerMinute = 60LL * 1000000000LL;
constexpr std::int64_t NanosecondsPerDay = 24LL * 60 * NanosecondsPerMinute;
}  // namespace

// ---- clock

TimeOfDay VirtualClock::Now() {
  const std::int64_t sinceMidnight = (dayStart_ + now_) % NanosecondsPerDay;
  pacing_.NoteRead(NextSecond(now_, sinceMidnight));
  const std::int64_t minutes = sinceMidnight / NanosecondsPerMinute;
  return {static_cast<int>(minutes / 60), static_cast<int>(minutes % 60)};
}

std::uint32_t VirtualClock::Ticks() {
  pacing_.NoteRead(NextTick(now_, 0));
  // Counts from the start of the run, not from midnight, so SetTimeOfDay leaves it unchanged.
  return static_cast<std::uint32_t>(now_ / TickNanoseconds);
}

void VirtualClock::WaitForTickChange() {
  now_ = NextTick(now_, 0);
  if (onWait) onWait();
}

void VirtualClock::WaitUntilFine(std::int64_t deadline) {
  // A deadline already past leaves the time where it is; the clock must not run backwards.
  now_ = std::max(now_, deadline);
  if (onWait) onWait();
}

void VirtualClock::SetTimeOfDay(int hour, int minute) {
  // Moves the day's start instead of now_, so elapsed time and running pauses are undisturbed. The
  // added day keeps the dividend from going negative: one hour into the run, 00:30 gives 30 - 60 +
  // 1440 = 1410 minutes, and Now() then computes (1410 + 60) % 1440 = 30.
  dayStart_ = ((hour * 60LL + minute) * NanosecondsPerMinute - now_ % NanosecondsPerDay +
               NanosecondsPerDay) % NanosecondsPerDay;
}

void VirtualClock::Advance(std::int64_t nanoseconds) { now_ += nanoseconds; }

// ---- keyboard

void ScriptedKeyboard::Key(KeyPress key) { Item item{Item::Kind::Key};
  item.key = key;
  script_.push_back(std::move(item)); }

void ScriptedKeyboard::Type(std::string_view characters) {
  for (char c : characters) Key({static_cast<std::uint8_t>(c), 0});
}

void ScriptedKeyboard::Extended(std::uint8_t scanCode) { Key({0, scanCode}); }

void ScriptedKeyboard::SetLocks(std::uint8_t flags) {
  Item item{Item::Kind::Locks};
  item.flags = flags;
  script_.push_back(std::move(item));
}

void ScriptedKeyboard::Pause(int ticks) {
  Item item{Item::Kind::Pause};
  item.ticks = ticks;
  script_.push_back(std::move(item));
}

void ScriptedKeyboard::Then(std::function<void()> action) {
  Item item{Item::Kind::Action};
  item.action = std::move(action);
  script_.push_back(std::move(item));
}

std::optional<KeyPress> ScriptedKeyboard::PollKey() { return Next(pacing_.TakePollDeadline()); }

std::optional<KeyPress> ScriptedKeyboard::Empty() {
  emptyPolls_.push_back(clock_.Elapsed());
  return std::nullopt;
}

std::optional<KeyPress> ScriptedKeyboard::Next(std::optional<std::int64_t> wakeAt) {
  while (!script_.empty()) {
    Item& item = script_.front();
    switch (item.kind) {
      case Item::Kind::Action: {
        // Moved out and popped before it runs, because the action may itself add to the script or
        // poll it, and item refers into the queue.
        auto action = std::move(item.action);
        script_.pop_front();
        action();
        continue;
      }
      case Item::Kind::Locks:
        lockFlags_ = item.flags;
        script_.pop_front();
        return Empty();
      case Item::Kind::Pause: {
        // The end is fixed by the first poll that reaches the pause; later polls measure against
        // the same moment.
        if (!pauseEnd_) pauseEnd_ = clock_.Elapsed() + item.ticks * TickNanoseconds;
        if (clock_.Elapsed() >= *pauseEnd_) {
          pauseEnd_.reset();
          script_.pop_front();
          continue;
        }
        // With three ticks of pause left and a wake time one tick away, the poll ends empty after
        // one tick and the pause stays queued. A wake time in the past moves nothing.
        const std::int64_t wake = std::min(wakeAt.value_or(*pauseEnd_), *pauseEnd_);
        clock_.Advance(std::max<std::int64_t>(0, wake - clock_.Elapsed()));
        return Empty();
      }
      case Item::Kind::Key: {
        const KeyPress key = item.key;
        script_.pop_front();
        return key;
      }
    }
  }
  // Polling an empty script throws too, not just waiting, so a program that polls forever cannot
  // hang a test.
  throw ScriptExhausted();
}

KeyPress ScriptedKeyboard::WaitKey() {
  // The result is dropped: a blocking wait runs straight to the end of a pause, whatever was read
  // before.
  pacing_.TakePollDeadline();
  for (;;)
    if (auto key = Next(std::nullopt)) return *key;
}

// ---- speaker

int Tone::Ticks() const {
  // Rounds to the nearest tick, and Tone's equality relies on it: tones of slightly different
  // length compare equal.
  return static_cast<int>(std::llround(static_cast<double>(nanoseconds) / TickNanoseconds));
}

void LoggingSpeaker::EndTone() {
  if (sounding_) log.back().nanoseconds = clock_.Elapsed() - started_;
}

void LoggingSpeaker::ToneOn(int hertz) {
  // A tone still sounding gets its length first, since EndTone writes to the last entry of the
  // log.
  EndTone();
  log.push_back({hertz, 0});
  started_ = clock_.Elapsed();
  sounding_ = true;
}

void LoggingSpeaker::ToneOff() {
  EndTone();
  sounding_ = false;
}

// ---- printer

std::uint8_t LoggingPrinter::ProbeStatus(std::uint8_t character, int) {
  probes.push_back(character);
  return status;
}

void LoggingPrinter::OpenChannel(std::string_view device) {
  if (channelOpen) return;
  channelOpen = true;
  openedDevices.emplace_back(device);
}

void LoggingPrinter::Send(std::string_view data) {
  if (!channelOpen) OpenChannel("LPT1:");
  bytes.append(data);
  pending_.append(data);
  // Counts the whole run, not the job: with a limit of 10 and three jobs of 6 bytes, the first
  // passes (6) and the others fail (12, 18). Exactly 10 still passes.
  if (failsAfter && bytes.size() > *failsAfter) pendingFailed_ = true;
}

void LoggingPrinter::EndJob() {
  if (pending_.empty()) return;
  // Copied before the move below empties pending_.
  if (pendingFailed_) failedJobs.push_back(pending_);
  pendingFailed_ = false;
  jobs.push_back(std::move(pending_));
  pending_.clear();
}

void LoggingPrinter::CloseAllChannels() {
  EndJob();
  channelOpen = false;
}

// ---- display probes and mouse

std::uint8_t ScriptedProbes::CrtControllerPortLow() {
  ++probeCalls;
  return answers.crtPortLow;
}

DisplayCombinationAnswer ScriptedProbes::DisplayCombination() {
  ++probeCalls;
  return answers.displayCombination;
}

EgaInformationAnswer ScriptedProbes::EgaInformation() {
  ++probeCalls;
  return answers.egaInformation;
}

std::uint8_t ScriptedProbes::ReadMonochromeStatus() {
  ++probeCalls;
  // Flips bit 7 before answering, so successive readings are 0x80, 0x00, 0x80.
  if (answers.herculesRetraceToggles) statusReading_ ^= 0x80;
  return statusReading_;
}

std::uint8_t ScriptedProbes::VideoServiceEF(std::uint8_t dl) {
  ++probeCalls;
  return answers.herculesDriver ? static_cast<std::uint8_t>(dl ^ 0x0F) : dl;
}

bool ScriptedProbes::Reset() { return answers.mouseDriver; }

// ---- the platform

HeadlessPlatform::HeadlessPlatform(std::string directory)
    : HeadlessPlatform(PosixFiles::SearchPath{std::move(directory)}) {}

// The probes object is passed twice, as display probes and as mouse. services_ is declared last in
// the class, so the devices exist before it is built.
HeadlessPlatform::HeadlessPlatform(PosixFiles::SearchPath searchPath)
    : files(std::move(searchPath)),
      services_{screen, keys, probes, probes, clock, speaker, printer, files, graphics} {
  graphics.onTextMode = [this](bool keep) {
    if (!keep) screen.SelectTextMode();
  };
}

std::string HeadlessPlatform::Text(int row, int column, int length) const {
  std::string text;
  // Columns count from 1, and text running past the right edge is cut, so the result can be
  // shorter than length.
  for (int c = column; c < column + length && c <= ScreenColumns; ++c)
    text.push_back(static_cast<char>(Character(row, c)));
  return text;
}

std::string HeadlessPlatform::RowText(int row) const { return Text(row, 1, ScreenColumns); }

// Read straight from the cells, so a test's look at the screen counts no screen access.
CellWord HeadlessPlatform::Cell(int row, int column) const {
  if (row < 1 || row > ScreenRows || column < 1 || column > ScreenColumns) return 0;
  return screen.AllCells()[(row - 1) * ScreenColumns + column - 1];
}

std::uint8_t HeadlessPlatform::Attribute(int row, int column) const {
  return CellAttribute(Cell(row, column));
}

std::uint8_t HeadlessPlatform::Character(int row, int column) const {
  return CellCharacter(Cell(row, column));
}

}  // namespace almanor
