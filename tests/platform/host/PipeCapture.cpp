/*
 * Gathers the sound bytes written to a named pipe: a thread started by the constructor appends
 * each read to one buffer, under a mutex, and callers get all of it so far as samples.
 */
#include "tests/platform/host/PipeCapture.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/stat.h>
#include <unistd.h>

#include <stdexcept>

#include "tests/platform/host/ToneAnalysis.h"

namespace almanor::testing {

namespace {
constexpr int PollMilliseconds = 20;
}  // namespace

PipeCapture::PipeCapture() {
  if (::mkfifo(Path().c_str(), 0600) != 0) throw std::runtime_error("no named pipe for the sound");
  pipe_ = ::open(Path().c_str(), O_RDWR | O_NONBLOCK | O_CLOEXEC);
  if (pipe_ < 0) throw std::runtime_error("the sound's pipe does not open");
  reader_ = std::thread([this] { Read(); });
}

PipeCapture::~PipeCapture() {
  // The thread uses the pipe until it is joined, so the descriptor is closed after that; the
  // poll's timeout lets it see the flag even when the pipe is silent.
  stop_ = true;
  reader_.join();
  ::close(pipe_);
}

void PipeCapture::Read() {
  char buffer[65536];
  while (!stop_) {
    pollfd ready{pipe_, POLLIN, 0};
    if (::poll(&ready, 1, PollMilliseconds) <= 0) continue;
    const ssize_t n = ::read(pipe_, buffer, sizeof buffer);
    if (n <= 0) continue;
    const std::lock_guard lock(mutex_);
    bytes_.append(buffer, static_cast<std::size_t>(n));
  }
}

std::vector<std::int16_t> PipeCapture::Samples() {
  const std::lock_guard lock(mutex_);
  return ReadSamples(bytes_);
}

}  // namespace almanor::testing
