#pragma once
// What stands behind the first parallel printer: it answers the port status byte and takes
// whole print jobs.

#include <chrono>
#include <cstdint>
#include <string_view>

#include "platform/PrinterFiles.h"

namespace almanor {

// The status bytes the host printers answer with.
namespace port_status {
constexpr std::uint8_t Ready = printer_status::NotBusy | printer_status::Selected;
constexpr std::uint8_t NotSelected = printer_status::NotBusy | printer_status::IoError;
constexpr std::uint8_t OutOfPaper =
    printer_status::NotBusy | printer_status::Selected | printer_status::OutOfPaper;
constexpr std::uint8_t TimedOut = printer_status::TimeOut;
}  // namespace port_status

// A job that has not reached the printer within this time fails, and is kept instead.
inline constexpr std::chrono::seconds JobTimeLimit{5};

class PrinterPort {
 public:
  virtual ~PrinterPort() = default;
  virtual std::uint8_t Status() = 0;
  // False when the job did not reach the printer whole.
  virtual bool Deliver(std::string_view job) = 0;
};

}  // namespace almanor
