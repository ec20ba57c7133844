#include "platform/host/DevicePort.h"

#include <fcntl.h>
#include <linux/lp.h>
#include <sys/ioctl.h>

#include "platform/host/Descriptor.h"

namespace almanor {

namespace {
// The status lines are read as the printer drives them; the port byte inverts
// acknowledge and error so that a set bit always reports the condition.
constexpr int StatusLineMask = 0xF8;
constexpr int InvertedLines = LP_PACK | LP_PERRORP;
}  // namespace

std::uint8_t PortStatusFromLines(int lines) {
  return static_cast<std::uint8_t>((lines & StatusLineMask) ^ InvertedLines);
}

std::uint8_t DevicePort::Status() {
  // O_NONBLOCK lets the parallel driver open an off-line printer so that it can be asked.
  Descriptor device(::open(path_.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC));
  if (!device.IsOpen()) return port_status::NotSelected;
  int lines = 0;
  // A device that cannot tell its lines is one that does not answer.
  if (::ioctl(device.Get(), LPGETSTATUS, &lines) != 0) return port_status::TimedOut;
  return PortStatusFromLines(lines);
}

// Written without blocking, so that a printer that stops taking bytes holds the job no longer
// than its time.
bool DevicePort::Deliver(std::string_view job) {
  const auto deadline = std::chrono::steady_clock::now() + JobTimeLimit;
  Descriptor device(::open(path_.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC));
  if (!device.IsOpen()) return false;
  const bool written = WriteAllBy(device.Get(), job, deadline);
  return device.Close() && written;
}

}  // namespace almanor
