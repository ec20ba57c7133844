#include "platform/host/Descriptor.h"

#include <poll.h>
#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <ctime>

namespace almanor {

namespace {

using Steady = std::chrono::steady_clock;

// Holds back the broken-pipe signal of this thread's writes: the write fails with EPIPE
// instead, and a signal it raised is taken before the hold ends. One already pending when
// the hold began is left for the program.
class BrokenPipeHold {
 public:
  BrokenPipeHold() {
    sigemptyset(&pipe_);
    sigaddset(&pipe_, SIGPIPE);
    pthread_sigmask(SIG_BLOCK, &pipe_, &previous_);
    sigset_t pending;
    sigpending(&pending);
    alreadyPending_ = sigismember(&pending, SIGPIPE) == 1;
  }
  // Leaves errno as the write left it.
  ~BrokenPipeHold() {
    const int writeError = errno;
    if (!alreadyPending_) {
      const timespec now{};
      while (sigtimedwait(&pipe_, nullptr, &now) < 0 && errno == EINTR) {
      }
    }
    pthread_sigmask(SIG_SETMASK, &previous_, nullptr);
    errno = writeError;
  }
  BrokenPipeHold(const BrokenPipeHold&) = delete;
  BrokenPipeHold& operator=(const BrokenPipeHold&) = delete;

 private:
  sigset_t pipe_{};
  sigset_t previous_{};
  bool alreadyPending_ = false;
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
  const BrokenPipeHold hold;
  while (!bytes.empty()) {
    const ssize_t written = ::write(fd, bytes.data(), bytes.size());
    if (written < 0 && errno == EINTR) continue;
    if (written < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
      if (!WaitToWrite(fd, deadline)) return false;
      continue;
    }
    if (written <= 0) return false;
    bytes.remove_prefix(static_cast<std::size_t>(written));
  }
  return true;
}

bool WriteAll(int fd, std::string_view bytes) {
  return WriteAllBy(fd, bytes, Steady::time_point::max());
}

}  // namespace almanor
