#pragma once
// A platform with no devices: the screen is kept in memory, keys come from a script, time
// is virtual and advances only while the program waits, tones and printer output are
// logged. Every test runs the program on it. An empty key poll sleeps as a real backend's
// does (PollPacing): until the next change of what the program read, or the script's next
// event.

#include <cstdint>
#include <deque>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/Platform.h"
#include "platform/model/PollPacing.h"
#include "platform/model/TextScreenModel.h"
#include "platform/model/VgaPlanes.h"
#include "platform/posix/PosixFiles.h"

namespace almanor {

// The program waited for a key after the script had run out.
struct ScriptExhausted : std::runtime_error {
  ScriptExhausted() : std::runtime_error("the key script is used up and the program waits for a key") {}
};

class VirtualClock : public Clock {
 public:
  explicit VirtualClock(PollPacing& pacing) : pacing_(pacing) {}
  TimeOfDay Now() override;
  std::uint32_t Ticks() override;
  void WaitForTickChange() override;
  std::int64_t FineNanoseconds() override { return now_; }
  void WaitUntilFine(std::int64_t deadline) override;

  void SetTimeOfDay(int hour, int minute);
  void Advance(std::int64_t nanoseconds);
  std::int64_t Elapsed() const { return now_; }
  // Called after every wait that moved time, for tests that watch a transition.
  std::function<void()> onWait;

 private:
  PollPacing& pacing_;
  std::int64_t now_ = 0;
  std::int64_t dayStart_ = 9LL * 3600 * 1000000000LL;  // 09:00 unless a test says otherwise
};

class ScriptedKeyboard : public Keyboard {
 public:
  ScriptedKeyboard(VirtualClock& clock, PollPacing& pacing) : clock_(clock), pacing_(pacing) {}

  // The script's lock changes arrive like keys, so reading the locks notes nothing.
  std::optional<KeyPress> PollKey() override;
  KeyPress WaitKey() override;
  std::uint8_t LockFlags() override { return lockFlags_; }

  void Key(KeyPress key);
  void Type(std::string_view characters);  // ordinary keys, one after the other
  void Extended(std::uint8_t scanCode);
  void Return() { Type("\r"); }
  void Escape() { Type("\x1b"); }
  // Takes effect when the program next polls, which then finds no key at once.
  void SetLocks(std::uint8_t flags);
  // The program finds no key until this many ticks have passed.
  void Pause(int ticks);
  // The virtual moment each empty poll ended at, in order.
  const std::vector<std::int64_t>& EmptyPolls() const { return emptyPolls_; }
  // Runs when the program reaches this point of the script.
  void Then(std::function<void()> action);
  bool Exhausted() const { return script_.empty(); }
  std::uint8_t& Locks() { return lockFlags_; }

 private:
  struct Item {
    enum class Kind { Key, Locks, Pause, Action };
    explicit Item(Kind k) : kind(k) {}
    Kind kind;
    KeyPress key{};
    std::uint8_t flags = 0;
    int ticks = 0;
    std::function<void()> action;
  };
  // The next key, or nothing when this poll finds none; an empty poll sleeps until wakeAt
  // or the end of a pause, whichever is first (nothing: the end of the pause).
  std::optional<KeyPress> Next(std::optional<std::int64_t> wakeAt);
  std::optional<KeyPress> Empty();

  VirtualClock& clock_;
  PollPacing& pacing_;
  std::vector<std::int64_t> emptyPolls_;
  std::deque<Item> script_;
  std::optional<std::int64_t> pauseEnd_;
  std::uint8_t lockFlags_ = 0;
};

struct Tone {
  int hertz = 0;
  std::int64_t nanoseconds = 0;
  int Ticks() const;
  bool operator==(const Tone& other) const { return hertz == other.hertz && Ticks() == other.Ticks(); }
};

class LoggingSpeaker : public Speaker {
 public:
  explicit LoggingSpeaker(VirtualClock& clock) : clock_(clock) {}
  void ToneOn(int hertz) override;
  void ToneOff() override;
  std::vector<Tone> log;
  bool Sounding() const { return sounding_; }

 private:
  void EndTone();
  VirtualClock& clock_;
  bool sounding_ = false;
  std::int64_t started_ = 0;
};

class LoggingPrinter : public Printer {
 public:
  std::uint8_t ProbeStatus(std::uint8_t character, int printerNumber) override;
  void OpenChannel(std::string_view device) override;
  void Send(std::string_view bytes) override;
  void EndJob() override;
  void CloseAllChannels() override;

  // A printer switched on, selected and with paper.
  static constexpr std::uint8_t ReadyStatus = 0x90;
  std::uint8_t status = ReadyStatus;
  std::vector<std::uint8_t> probes;        // the characters of readiness questions
  std::string bytes;                       // every byte sent
  std::vector<std::string> jobs;           // the bytes of each ended job
  std::vector<std::string> openedDevices;  // device names of opened channels
  bool channelOpen = false;
  // The device fails once this many bytes have been sent in the run; every byte is still
  // logged, and each job it failed on is kept whole in failedJobs as well.
  std::optional<std::size_t> failsAfter;
  std::vector<std::string> failedJobs;

 private:
  std::string pending_;
  bool pendingFailed_ = false;
};

struct ProbeAnswers {
  std::uint8_t crtPortLow = 0xD4;
  DisplayCombinationAnswer displayCombination{0x1A, 8};
  EgaInformationAnswer egaInformation{0, 0x03, 0x09};
  bool herculesRetraceToggles = false;  // bit 7 of 3BAh changes between readings
  bool herculesDriver = false;          // service EFh changes DL
  bool mouseDriver = false;  // a mouse driver answers the reset
};

class ScriptedProbes : public DisplayProbes, public Mouse {
 public:
  std::uint8_t CrtControllerPortLow() override;
  DisplayCombinationAnswer DisplayCombination() override;
  EgaInformationAnswer EgaInformation() override;
  std::uint8_t ReadMonochromeStatus() override;
  std::uint8_t VideoServiceEF(std::uint8_t dl) override;
  bool Reset() override;
  void HidePointer() override { ++pointerHides; }
  void ShowPointer() override { ++pointerShows; }

  ProbeAnswers answers;
  int probeCalls = 0;  // every display probe asked
  int pointerHides = 0, pointerShows = 0;

 private:
  std::uint8_t statusReading_ = 0;
};

class HeadlessPlatform {
 public:
  explicit HeadlessPlatform(std::string directory = ".");
  // Files looked for along a search path, as the real program's are.
  explicit HeadlessPlatform(PosixFiles::SearchPath searchPath);
  // A copy's services would still be the original's devices.
  HeadlessPlatform(const HeadlessPlatform&) = delete;
  HeadlessPlatform& operator=(const HeadlessPlatform&) = delete;

  Platform& Services() { return services_; }

  TextScreenModel screen;
  PollPacing pacing;
  VirtualClock clock{pacing};
  ScriptedKeyboard keys{clock, pacing};
  LoggingSpeaker speaker{clock};
  LoggingPrinter printer;
  ScriptedProbes probes;
  PosixFiles files;
  VgaPlanes graphics;

  // Reading the screen back.
  std::string RowText(int row) const;  // the 80 characters of a row
  std::string Text(int row, int column, int length) const;
  std::uint8_t Attribute(int row, int column) const;
  std::uint8_t Character(int row, int column) const;
  TextScreenModel::Cells Moment() const { return screen.AllCells(); }

 private:
  CellWord Cell(int row, int column) const;

  Platform services_;
};

}  // namespace almanor
