#pragma once
// A printer device such as /dev/usb/lp0 or /dev/lp0: its status comes from the printer
// status ioctl, and the bytes are written to it unchanged.

#include <cstdint>
#include <string>

#include "platform/host/PrinterPort.h"

namespace almanor {

// The port status byte for the printer's status lines as the ioctl answers them.
std::uint8_t PortStatusFromLines(int lines);

class DevicePort final : public PrinterPort {
 public:
  explicit DevicePort(std::string path) : path_(std::move(path)) {}
  std::uint8_t Status() override;
  bool Deliver(std::string_view job) override;

 private:
  std::string path_;
};

}  // namespace almanor
