#include "platform/host/FilePort.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/stat.h>

namespace almanor {

namespace {
constexpr mode_t PrintFileMode = 0666;  // narrowed by the user's umask

// Never waits: a named pipe without a reader does not open, and one whose reader stops
// reading is written only until the job's time is up.
Descriptor OpenForAppending(const std::string& path) {
  return Descriptor(::open(path.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_NONBLOCK | O_CLOEXEC,
                           PrintFileMode));
}

bool IsPipe(const Descriptor& file) {
  struct stat status {};
  return ::fstat(file.Get(), &status) == 0 && S_ISFIFO(status.st_mode);
}

// The write end of a pipe reports an error once no reader has it open.
bool ReaderLeft(const Descriptor& pipe) {
  pollfd watched{pipe.Get(), POLLOUT, 0};
  return ::poll(&watched, 1, 0) > 0 && (watched.revents & POLLERR) != 0;
}
}  // namespace

std::uint8_t FilePort::Status() {
  if (pipe_ && ReaderLeft(*pipe_)) pipe_.reset();
  if (pipe_) return port_status::Ready;
  Descriptor file = OpenForAppending(path_);
  if (!file.IsOpen()) return port_status::NotSelected;
  if (IsPipe(file)) pipe_.emplace(std::move(file));
  return port_status::Ready;
}

bool FilePort::Deliver(std::string_view job) {
  const auto deadline = std::chrono::steady_clock::now() + JobTimeLimit;
  Descriptor file = pipe_ ? std::move(*pipe_) : OpenForAppending(path_);
  pipe_.reset();
  if (!file.IsOpen()) return false;
  const bool written = WriteAllBy(file.Get(), job, deadline);
  return file.Close() && written;
}

}  // namespace almanor
