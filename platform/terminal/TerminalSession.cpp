#include "platform/terminal/TerminalSession.h"

#include <linux/kd.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <ctime>
#include <stdexcept>

#include "platform/model/PollPacing.h"
#include "platform/terminal/Curses.h"
#include "platform/terminal/InputModes.h"
#include "platform/terminal/TerminalSignals.h"

namespace almanor {

namespace {

constexpr std::string_view PrimaryDeviceAttributesQuery = "\x1b[c";
constexpr std::size_t ReadChunk = 256;

termios TerminalModes(int input, int output) {
  termios modes{};
  if (tcgetattr(input, &modes) != 0 || !isatty(output))
    throw std::runtime_error("standard input and output must be a terminal");
  return modes;
}

timespec Timespec(std::int64_t nanoseconds) {
  return {static_cast<time_t>(nanoseconds / NanosecondsPerSecond),
          static_cast<long>(nanoseconds % NanosecondsPerSecond)};
}

void WriteAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t n = write(fd, bytes.data(), bytes.size());
    if (n <= 0) return;
    bytes.remove_prefix(static_cast<std::size_t>(n));
  }
}

}  // namespace

std::int64_t MonotonicNanoseconds() {
  timespec now{};
  clock_gettime(CLOCK_MONOTONIC, &now);
  return now.tv_sec * NanosecondsPerSecond + now.tv_nsec;
}

TerminalSession::TerminalSession(const TextScreenModel& text, const ObservedGraphics& graphics,
                                 GraphicsSetting setting)
    : text_(text),
      graphics_(graphics),
      setting_(setting),
      inputFd_(fileno(stdin)),
      original_(TerminalModes(inputFd_, fileno(stdout))),
      screen_(stdout, stdin),
      decoder_(screen_.Utf8()) {
  std::string leave = screen_.LeaveSequence();
  if (KittyPossible()) leave.insert(0, KittyDeleteAllImages);
  leave += MetaSendsEscapeRestore;
  terminal_signals::Install(fileno(stdout), original_, leave);
  TakeInputModes();
  WriteAll(fileno(stdout), MetaSendsEscapeOn);
  // The answer, read with the keys, tells whether the terminal has sixels.
  if (setting_ == GraphicsSetting::Auto && !renderer_.Graphics().kitty && !renderer_.Graphics().sixel)
    WriteAll(fileno(stdout), PrimaryDeviceAttributesQuery);
}

TerminalSession::~TerminalSession() {
  if (!finished_) WriteAll(fileno(stdout), MetaSendsEscapeRestore);
  terminal_signals::Uninstall();
}

void TerminalSession::TakeInputModes() {
  termios modes{};
  if (tcgetattr(inputFd_, &modes) != 0) return;
  const termios program = ProgramInputModes(modes);
  tcsetattr(inputFd_, TCSADRAIN, &program);
  def_prog_mode();  // curses puts these back after a suspend
}

bool TerminalSession::KittyPossible() const {
  return setting_ == GraphicsSetting::Kitty ||
         (setting_ == GraphicsSetting::Auto && renderer_.Graphics().kitty);
}

void TerminalSession::WaitUntil(std::optional<std::int64_t> deadline, bool untilKey) {
  for (;;) {
    Present();
    const std::int64_t now = MonotonicNanoseconds();
    decoder_.Settle(now);
    if (untilKey && decoder_.HasKey()) return;
    if (deadline && now >= *deadline) return;
    std::optional<std::int64_t> wakeAt = deadline;
    if (const auto settle = decoder_.SettleDeadline(); settle && (!wakeAt || *settle < *wakeAt))
      wakeAt = settle;
    ReadInput(wakeAt);
  }
}

void TerminalSession::ReadInput(std::optional<std::int64_t> wakeAt) {
  pollfd fds[2] = {{inputFd_, POLLIN, 0}, {terminal_signals::WakeFd(), POLLIN, 0}};
  timespec timeout{};
  if (wakeAt) timeout = Timespec(std::max<std::int64_t>(0, *wakeAt - MonotonicNanoseconds()));
  if (ppoll(fds, 2, wakeAt ? &timeout : nullptr, nullptr) <= 0) return;
  if (fds[1].revents & POLLIN) terminal_signals::DrainWake();
  if (!(fds[0].revents & (POLLIN | POLLHUP | POLLERR))) return;
  char buffer[ReadChunk];
  const ssize_t n = read(inputFd_, buffer, sizeof buffer);
  if (n > 0) decoder_.Feed(std::string_view(buffer, static_cast<std::size_t>(n)), MonotonicNanoseconds());
  else if (n == 0 || (errno != EINTR && errno != EAGAIN)) terminal_signals::EndAsSignal(SIGHUP);
}

void TerminalSession::FollowSignals() {
  if (terminal_signals::TakeSuspend()) {
    if (pictureShown_) screen_.ForgetPicture(*pictureProtocol_ == PictureProtocol::Kitty);
    WriteAll(fileno(stdout), MetaSendsEscapeRestore);
    screen_.Suspend();
    raise(SIGSTOP);
    screen_.Resume();
    WriteAll(fileno(stdout), MetaSendsEscapeOn);
    pictureShown_.reset();
  }
  if (terminal_signals::TakeContinue()) {
    screen_.Resume();
    pictureShown_.reset();
  }
  if (terminal_signals::TakeResize()) {
    screen_.Resize();
    pictureShown_.reset();
  }
}

void TerminalSession::Present() {
  FollowSignals();
  const bool tooSmall = screen_.TooSmall();
  const bool picture = graphics_.Planes().InGraphicsMode() && !tooSmall;
  if (!picture && pictureShown_) {
    screen_.ForgetPicture(*pictureProtocol_ == PictureProtocol::Kitty);
    pictureShown_.reset();
  }
  if (tooSmall) screen_.ShowNotice();
  else if (picture) PresentPicture();
  else screen_.Present(text_);
}

void TerminalSession::PresentPicture() {
  if (pictureShown_ == graphics_.Generation()) return;
  if (!pictureProtocol_) {
    TerminalGraphics terminal = renderer_.Graphics();
    terminal.reportedSixel = decoder_.ReportedSixel();
    pictureProtocol_ = ChoosePictureProtocol(setting_, terminal);
  }
  const bool kitty = *pictureProtocol_ == PictureProtocol::Kitty;
  screen_.ShowPicture(renderer_.Render(graphics_.Planes(), *pictureProtocol_, screen_.Geometry(), screen_.Utf8()),
                      kitty);
  pictureShown_ = graphics_.Generation();
}

std::optional<std::uint8_t> TerminalSession::LockFlags() {
  if (!locksReadable_) return std::nullopt;
  char flags = 0;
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
  finished_ = true;
  if (pictureShown_) screen_.ForgetPicture(*pictureProtocol_ == PictureProtocol::Kitty);
  WriteAll(fileno(stdout), MetaSendsEscapeRestore);
  screen_.Finish(text_);
  terminal_signals::Uninstall();
}

}  // namespace almanor
