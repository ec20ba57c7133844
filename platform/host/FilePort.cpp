#include "platform/host/FilePort.h"

#include <fcntl.h>

#include "platform/host/Descriptor.h"

namespace almanor {

namespace {
constexpr mode_t PrintFileMode = 0666;  // narrowed by the user's umask

Descriptor OpenForAppending(const std::string& path) {
  return Descriptor(::open(path.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, PrintFileMode));
}
}  // namespace

std::uint8_t FilePort::Status() {
  return OpenForAppending(path_).IsOpen() ? port_status::Ready : port_status::NotSelected;
}

bool FilePort::Deliver(std::string_view job) {
  Descriptor file = OpenForAppending(path_);
  if (!file.IsOpen()) return false;
  const bool written = WriteAll(file.Get(), job);
  return file.Close() && written;
}

}  // namespace almanor
