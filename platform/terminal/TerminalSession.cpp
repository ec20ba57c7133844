/*
 * Runs the terminal from one loop: WaitUntil presents, moves decoded keys into the buffer and
 * sleeps in ReadInput until there is input, a signal or the nearest deadline. Signal handlers that
 * merely note something set a flag and wake that sleep; Present acts on the flags first, so curses
 * is called from ordinary code. Present then picks the too-small notice, a picture or the text
 * screen, and generation numbers tell whether it must be drawn again. ModesOn, ModesOff and
 * LeaveSequence have to stay in step, because the last is what an ending signal writes.
 */
#include "platform/terminal/TerminalSession.h"

#include <linux/kd.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <ctime>
#include <stdexcept>
#include <utility>

#include "platform/model/PollPacing.h"
#include "platform/model/ReadingFocus.h"
#include "platform/terminal/Curses.h"
#include "platform/terminal/InputModes.h"
#include "platform/terminal/ScreenTexts.h"
#include "platform/terminal/TerminalSignals.h"
#include "platform/window/SdlVideo.h"

namespace almanor {

namespace {

constexpr std::size_t ReadChunk = 4096;
// How long the start waits for the terminal's answers: a local terminal answers within a
// millisecond; one that does not answer in time keeps terminfo's word.
constexpr std::int64_t AnswerWaitNanoseconds = 150'000'000;
// How long an answer from the terminal behind a multiplexer may take.
constexpr std::int64_t PassThroughWaitNanoseconds = 1'000'000'000;
// The answer to this ends the wait in Identify, and a further one proves that a request got
// through a multiplexer.
constexpr std::string_view PrimaryAttributesQuery = "\x1b[c";

// Called while original_ is initialised, which is declared before screen_: the modes are read
// before curses changes them, and a redirected stream throws before anything has been taken over.
termios TerminalModes(int input, int output) {
  termios modes{};
  if (tcgetattr(input, &modes) != 0 || !isatty(output))
    throw std::runtime_error("standard input and output must be a terminal");
  return modes;
}

// Splits into whole seconds and the rest: 1'500'000'000 becomes {1, 500'000'000}. The argument
// must not be negative, which ReadInput sees to.
timespec Timespec(std::int64_t nanoseconds) {
  return {static_cast<time_t>(nanoseconds / NanosecondsPerSecond),
          static_cast<long>(nanoseconds % NanosecondsPerSecond)};
}

// Goes past stdio's buffer. A short write continues with the remaining bytes; an error drops them.
void WriteAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t n = write(fd, bytes.data(), bytes.size());
    if (n <= 0) return;
    bytes.remove_prefix(static_cast<std::size_t>(n));
  }
}

}  // namespace

// The initialisers depend on the order of the members: the decoder needs the key list of a screen
// already set up. The signal handlers go in before Identify switches modes on, so an ending signal
// finds a leave sequence ready.
TerminalSession::TerminalSession(const TextScreenModel& text, const ObservedGraphics& graphics,
                                 GraphicsSetting setting, StatusNotice& notice)
    : text_(text),
      graphics_(graphics),
      setting_(setting),
      notice_(notice),
      inputFd_(fileno(stdin)),
      original_(TerminalModes(inputFd_, fileno(stdout))),
      screen_(stdout, stdin),
      decoder_(screen_.Utf8(), screen_.TerminalKeys()) {
  terminal_signals::Install(fileno(stdout), original_, LeaveSequence());
  TakeInputModes();
  if (screen_.StandIn()) terminalNotices_.push_back(TerminfoStandInNotice(std::getenv("TERM"), *screen_.StandIn()));
  Identify();
}

// Without Finish the modes are switched off here, while screen_ still exists; its own destructor
// runs after this body. After Finish, Uninstall merely puts the same saved actions back again.
TerminalSession::~TerminalSession() {
  if (!finished_) WriteAll(fileno(stdout), ModesOff());
  terminal_signals::Uninstall();
}

void TerminalSession::Identify() {
  // The Linux console answers the primary attributes only, and would print what follows
  // the other questions' final bytes.
  const bool console = LockFlags().has_value();
  WriteAll(fileno(stdout), ModesOn() + (console ? std::string(PrimaryAttributesQuery)
                                                : std::string(MetaSendsEscapeQuery) + IdentityQueries()));
  // ReadInput may return early, for a key or a signal, so it is called until the answer has come
  // or the time is up. Keys typed meanwhile land in keys_.
  const std::int64_t deadline = MonotonicNanoseconds() + AnswerWaitNanoseconds;
  while (decoder_.Answers().primaryAnswers == 0 && MonotonicNanoseconds() < deadline) ReadInput(deadline);
  const TerminalAnswers& answers = decoder_.Answers();
  // Left empty when no answer came, which keeps "not known" apart from "no sixel".
  if (answers.primaryAnswers > 0) reportedSixel_ = answers.Sixel();
  kind_ = IdentifyTerminal(answers, HintsFromEnvironment());
  screen_.AdoptIdentity(kind_, answers);
  multiplexer_ = MultiplexerOf(kind_);
  if (multiplexer_ == Multiplexer::None) return;
  // ESC-prefixed Alt is asked of the terminal behind the multiplexer, and whether the
  // request got there is told by its answer to the primary attributes.
  terminal_signals::SetLeave(LeaveSequence());
  // The leave sequence was replaced before this write: a signal between the two restores a mode
  // not yet changed, rather than leaving a changed one behind.
  WriteAll(fileno(stdout), ThroughMultiplexer(multiplexer_, std::string(MetaSendsEscapeOn) +
                                                                std::string(MetaSendsEscapeQuery) +
                                                                std::string(PrimaryAttributesQuery)));
  // If one answer had come before, the check passes when the count reaches two.
  passThrough_ = PassThroughCheck{answers.primaryAnswers, MonotonicNanoseconds() + PassThroughWaitNanoseconds};
}

std::string TerminalSession::ModesOn() const {
  std::string on = screen_.KeypadOn() + std::string(MetaSendsEscapeOn);
  if (multiplexer_ != Multiplexer::None) on += ThroughMultiplexer(multiplexer_, MetaSendsEscapeOn);
  return on;
}

// Undoes ModesOn in reverse order: the terminal behind the multiplexer first, the keypad last.
std::string TerminalSession::ModesOff() const {
  std::string off;
  if (multiplexer_ != Multiplexer::None) off += ThroughMultiplexer(multiplexer_, MetaSendsEscapeRestore);
  return off + std::string(MetaSendsEscapeRestore) + screen_.KeypadOff();
}

// The signal side keeps 256 bytes of this and cuts off the rest, so additions must leave the whole
// within that length.
std::string TerminalSession::LeaveSequence() const {
  std::string leave = KittyPossible() ? std::string(KittyDeleteAllImages) : std::string();
  return leave + screen_.LeaveSequence() + ModesOff();
}

// Starts from the modes curses has set, so it must run after screen_ is constructed. When they
// cannot be read, curses' modes stay as they are.
void TerminalSession::TakeInputModes() {
  termios modes{};
  if (tcgetattr(inputFd_, &modes) != 0) return;
  const termios program = ProgramInputModes(modes);
  tcsetattr(inputFd_, TCSADRAIN, &program);
  def_prog_mode();  // curses puts these back after a suspend
}

// Judged from the setting and the renderer, not from pictureProtocol_, because the leave sequence
// is needed before any protocol has been chosen.
bool TerminalSession::KittyPossible() const {
  return setting_ == GraphicsSetting::Kitty ||
         (setting_ == GraphicsSetting::Auto && renderer_.Graphics().kitty);
}

// Each pass presents before it checks for an end, so even a deadline already past gets the screen
// brought up to date once. A signal that wakes ReadInput is acted on by Present in the next pass.
void TerminalSession::WaitUntil(std::optional<std::int64_t> deadline, bool untilKey) {
  for (;;) {
    Present();
    const std::int64_t now = MonotonicNanoseconds();
    decoder_.Settle(now);
    TakeDecodedKeys();
    // Everything the display has sent is handled first, so that waiting on its
    // descriptor waits only for what is still to come.
    if (pictureWindow_) TakeWindowKeys();
    if (untilKey && HasKey()) return;
    if (deadline && now >= *deadline) return;
    std::optional<std::int64_t> wakeAt = deadline;
    // The earliest time wins: with the deadline 500 ms away and the decoder due in 50 ms, the
    // sleep lasts 50 ms. With no time at all it lasts until something arrives.
    auto wakeBy = [&wakeAt](std::int64_t at) {
      if (!wakeAt || at < *wakeAt) wakeAt = at;
    };
    if (const auto settle = decoder_.SettleDeadline()) wakeBy(*settle);
    // Without this, the notice about a missing answer would wait for the next key.
    if (passThrough_) wakeBy(passThrough_->deadline);
    ReadInput(wakeAt);
  }
}

// Polls once and reads at most one chunk. It returns on a timeout, a signal or a window event as
// well, so callers loop and check their own condition.
void TerminalSession::ReadInput(std::optional<std::int64_t> wakeAt) {
  std::optional<int> windowEvents;
  if (pictureWindow_) {
    windowEvents = pictureWindow_->EventDescriptor();
    const std::int64_t pollAt = MonotonicNanoseconds() + PictureWindow::PollNanoseconds;
    // A window without a descriptor cannot wake the poll, so the sleep is cut short to look at its
    // events regularly.
    if (!windowEvents && (!wakeAt || pollAt < *wakeAt)) wakeAt = pollAt;
  }
  // Poll passes over negative descriptors, so the array keeps its three places without a window or
  // a wake pipe.
  pollfd fds[3] = {{inputFd_, POLLIN, 0}, {terminal_signals::WakeFd(), POLLIN, 0}, {windowEvents.value_or(-1), POLLIN, 0}};
  timespec timeout{};
  // A time already past becomes zero, which polls without waiting; ppoll would refuse a negative
  // one.
  if (wakeAt) timeout = Timespec(std::max<std::int64_t>(0, *wakeAt - MonotonicNanoseconds()));
  if (ppoll(fds, 3, wakeAt ? &timeout : nullptr, nullptr) <= 0) return;
  if (fds[1].revents & POLLIN) terminal_signals::DrainWake();
  if (!(fds[0].revents & (POLLIN | POLLHUP | POLLERR))) return;
  char buffer[ReadChunk];
  const ssize_t n = read(inputFd_, buffer, sizeof buffer);
  if (n > 0) {
    decoder_.Feed(std::string_view(buffer, static_cast<std::size_t>(n)), MonotonicNanoseconds());
    TakeDecodedKeys();
  } else if (n == 0 || (errno != EINTR && errno != EAGAIN)) {
    // End of input or a lasting read error means the terminal is gone. This does not return, so no
    // destructor runs; the ending handler does the restoring.
    terminal_signals::EndAsSignal(SIGHUP);
  }
}

// A key that comes while fifteen wait is lost, as on the PC: a long paste ends as soon as
// it has been read.
void TerminalSession::TakeDecodedKeys() {
  while (const auto key = decoder_.NextKey()) keys_.Add(*key);
}

void TerminalSession::TakeWindowKeys() {
  pictureWindow_->HandleEvents();
  while (const auto key = pictureWindow_->NextKey()) keys_.Add(*key);
}

void TerminalSession::FollowSignals() {
  if (terminal_signals::TakeSuspend()) {
    DropPicture();
    WriteAll(fileno(stdout), ModesOff());
    screen_.Suspend();
    // SIGTSTP is caught here and would just set the flag again; SIGSTOP cannot be caught. The
    // lines below run once the shell continues the program.
    raise(SIGSTOP);
    screen_.Resume();
    WriteAll(fileno(stdout), ModesOn());
  }
  // Also true right after the suspend above, since being continued sets this flag too.
  if (terminal_signals::TakeContinue()) {
    // Stopped from outside: the shell may have reset the modes meanwhile.
    DropPicture();
    screen_.Resume();
    WriteAll(fileno(stdout), ModesOn());
  }
  if (terminal_signals::TakeResize()) {
    // The picture was rendered for the old size; forgetting its generation has it rendered anew.
    DropPicture();
    screen_.Resize();
  }
}

// pictureShown_ is set only after a protocol has been chosen, so the protocol can be read here
// whenever a picture is shown.
void TerminalSession::DropPicture() {
  if (pictureShown_) screen_.ForgetPicture(*pictureProtocol_ == PictureProtocol::Kitty);
  pictureShown_.reset();
}

void TerminalSession::Present() {
  FollowSignals();
  FollowPassThrough(MonotonicNanoseconds());
  ShowTerminalNotice();
  const bool graphics = graphics_.Planes().InGraphicsMode();
  // The picture's window goes with the picture.
  if (!graphics) pictureWindow_.reset();
  // ShowPictureWindow may fail and change the protocol to symbols; inWindow is then false and the
  // same pass draws the picture in the terminal.
  const bool inWindow = graphics && ChosenProtocol() == PictureProtocol::Window && ShowPictureWindow();
  const bool tooSmall = screen_.TooSmall();
  const bool picture = graphics && !inWindow && !tooSmall;
  // A picture goes before the notice: a pixel image would stand over it.
  if (!picture) DropPicture();
  if (tooSmall) screen_.ShowNotice();
  else if (picture) PresentPicture();
  else PresentText();
}

void TerminalSession::FollowPassThrough(std::int64_t now) {
  if (!passThrough_) return;
  // Checked before the deadline, so an answer already read counts even when the time has run out.
  if (decoder_.Answers().primaryAnswers > passThrough_->answersBefore) {
    passThrough_.reset();
  } else if (now >= passThrough_->deadline) {
    terminalNotices_.push_back(std::string(AltThroughMultiplexerNotice));
    passThrough_.reset();
  }
}

void TerminalSession::ShowTerminalNotice() {
  if (notice_.Text() || terminalNotices_.empty()) return;
  notice_.Post(terminalNotices_.front());
  terminalNotices_.pop_front();
}

// Chosen when the first picture is due and then kept, so a desktop is not looked for in a run that
// shows text alone.
PictureProtocol TerminalSession::ChosenProtocol() {
  if (!pictureProtocol_) {
    TerminalGraphics terminal = renderer_.Graphics();
    terminal.reportedSixel = reportedSixel_;
    // Only a terminal without pixels of its own looks for a desktop.
    terminal.desktop = setting_ == GraphicsSetting::Auto && !terminal.kitty && !terminal.sixel &&
                       !terminal.reportedSixel.value_or(false) && DesktopReachable();
    pictureProtocol_ = ChoosePictureProtocol(setting_, terminal);
  }
  return *pictureProtocol_;
}

bool TerminalSession::ShowPictureWindow() {
  if (!pictureWindow_) {
    try {
      pictureWindow_.emplace();
    } catch (const NoDisplay&) {
      // Without a display the picture is drawn in symbols, for the rest of the run.
      pictureProtocol_ = PictureProtocol::Symbols;
      return false;
    }
  }
  pictureWindow_->Show(graphics_);
  return true;
}

void TerminalSession::PresentText() {
  // Most waits come with nothing changed since the last one.
  const std::pair generations{text_.Generation(), notice_.Generation()};
  // Equal generations are not enough: after the too-small notice the same text must be drawn
  // again.
  if (screen_.ShowsLastPresent() && presentedText_ == generations) return;
  presentedText_ = generations;
  // The notice is laid over this copy; the model keeps the row beneath it.
  TextScreenModel::Cells cells = text_.AllCells();
  if (notice_.Text()) OverlayStatusNotice(cells, *notice_.Text());
  CursorLook cursor;
  if (text_.CursorVisible()) cursor = {true, text_.CursorShapeNow(), text_.Cursor(), {}};
  else cursor.readingFocus = ReadingFocus(cells);
  screen_.Present(TerminalCellsOf(cells, screen_.Colours(), screen_.Utf8()), cursor);
}

void TerminalSession::PresentPicture() {
  // Symbols go through the same screen Present as text, so without this reset the text could pass
  // for still shown when graphics mode ends.
  presentedText_.reset();
  ChosenProtocol();
  // An empty pictureShown_ differs from every generation, so a dropped picture counts as changed.
  const bool changed = pictureShown_ != graphics_.Generation();
  pictureShown_ = graphics_.Generation();
  // Window does not occur here: Present has either shown the window or had the protocol changed to
  // symbols.
  if (*pictureProtocol_ != PictureProtocol::Symbols) {
    if (changed)
      screen_.ShowPicture(renderer_.RenderImage(graphics_.Planes(), *pictureProtocol_, screen_.Geometry()),
                          *pictureProtocol_ == PictureProtocol::Kitty);
    return;
  }
  if (changed) symbols_ = renderer_.RenderSymbols(graphics_.Planes(), screen_.Geometry(), screen_.Colours(), screen_.Utf8());
  screen_.Present(symbols_, {});
}

std::optional<KeyPress> TerminalSession::NextKey() {
  const std::optional<KeyPress> key = keys_.Take();
  if (key) notice_.Dismiss();
  return key;
}

std::optional<std::uint8_t> TerminalSession::LockFlags() {
  if (!locksReadable_) return std::nullopt;
  char flags = 0;
  // The first failure is remembered, which spares later calls the ioctl. Identify takes success as
  // the sign of the Linux console.
  if (ioctl(inputFd_, KDGKBLED, &flags) != 0) {
    locksReadable_ = false;
    return std::nullopt;
  }
  std::uint8_t locks = 0;
  if (flags & K_CAPSLOCK) locks |= CapsLockFlag;
  if (flags & K_NUMLOCK) locks |= NumLockFlag;
  return locks;
}

void TerminalSession::Finish() {
  if (finished_) return;
  // Set first, so that the destructor does not write the modes again.
  finished_ = true;
  DropPicture();
  pictureWindow_.reset();
  WriteAll(fileno(stdout), ModesOff());
  CursorLook cursor{text_.CursorVisible(), text_.CursorShapeNow(), text_.Cursor(), {}};
  // Taken from the model without the overlay, so no platform notice is left standing in the shell.
  // The handlers stay in until this is written.
  screen_.Finish(TerminalCellsOf(text_.AllCells(), screen_.Colours(), screen_.Utf8()), cursor);
  terminal_signals::Uninstall();
}

}  // namespace almanor
