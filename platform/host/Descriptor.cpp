#include "platform/host/Descriptor.h"

#include <poll.h>
#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <ctime>
#include <thread>

namespace almanor {

namespace {

using Steady = std::chrono::steady_clock;
constexpr auto RetryPause = std::chrono::milliseconds(10);

// Holds back the signals this thread's writes may raise, a broken pipe's and a file-size
// limit's: the write fails with EPIPE or EFBIG instead, and a signal it raised is taken
// before the hold ends. One already pending when the hold began is left for the program.
class WriteSignalHold {
 public:
  WriteSignalHold() {
    sigemptyset(&held_);
    for (int signal : HeldSignals) sigaddset(&held_, signal);
    raised_ = held_;
    pthread_sigmask(SIG_BLOCK, &held_, &previous_);
    sigset_t pending;
    sigpending(&pending);
    for (int signal : HeldSignals)
      if (sigismember(&pending, signal) == 1) sigdelset(&raised_, signal);
  }
  // Leaves errno as the write left it.
  ~WriteSignalHold() {
    const int writeError = errno;
    const timespec now{};
    while (sigtimedwait(&raised_, nullptr, &now) > 0 || errno == EINTR) {
    }
    pthread_sigmask(SIG_SETMASK, &previous_, nullptr);
    errno = writeError;
  }
  WriteSignalHold(const WriteSignalHold&) = delete;
  WriteSignalHold& operator=(const WriteSignalHold&) = delete;

 private:
  static constexpr int HeldSignals[] = {SIGPIPE, SIGXFSZ};
  sigset_t held_{};
  sigset_t previous_{};
  sigset_t raised_{};  // those the writes may have raised: all but the already pending
};

// Waits until the descriptor takes more bytes; false once the deadline has passed.
bool WaitToWrite(int fd, Steady::time_point deadline) {
  for (;;) {
    const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - Steady::now());
    if (left.count() <= 0) return false;
    pollfd watched{fd, POLLOUT, 0};
    const int ready = ::poll(&watched, 1, static_cast<int>(std::min<long long>(left.count(), 60000)));
    if (ready > 0) return true;
    if (ready < 0 && errno != EINTR) return false;
  }
}

// Sleeps a moment unless the deadline comes first; false once it has passed.
bool PauseBefore(Steady::time_point deadline) {
  const auto until = std::min(Steady::now() + RetryPause, deadline);
  std::this_thread::sleep_until(until);
  return Steady::now() < deadline;
}

}  // namespace

Descriptor::~Descriptor() { Close(); }

int Descriptor::Release() {
  const int fd = fd_;
  fd_ = -1;
  return fd;
}

bool Descriptor::Close() {
  if (fd_ < 0) return true;
  return ::close(Release()) == 0;
}

bool WriteAllBy(int fd, std::string_view bytes, Steady::time_point deadline) {
  const WriteSignalHold hold;
  bool waited = false;
  while (!bytes.empty()) {
    const ssize_t written = ::write(fd, bytes.data(), bytes.size());
    if (written < 0 && errno == EINTR) continue;
    if (written < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
      // A driver that cannot be polled (the parallel port's) always answers that it has
      // room; it is given a moment before each try instead of being asked without end.
      if (waited && !PauseBefore(deadline)) return false;
      if (!WaitToWrite(fd, deadline)) return false;
      waited = true;
      continue;
    }
    if (written <= 0) return false;
    waited = false;
    bytes.remove_prefix(static_cast<std::size_t>(written));
  }
  return true;
}

bool WriteAll(int fd, std::string_view bytes) {
  return WriteAllBy(fd, bytes, Steady::time_point::max());
}

}  // namespace almanor
