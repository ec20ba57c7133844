#pragma once
// A destination of the CUPS print spooler: its state gives the status byte, and each job
// goes to it as one plain-text job in UTF-8, titled "Almanor". A readiness question and a
// job each have a time limit; a spooler that does not answer within it does not answer.

#include <string>

#include "platform/host/PrinterPort.h"

namespace almanor {

class CupsPort final : public PrinterPort {
 public:
  // An empty name stands for the spooler's default destination.
  explicit CupsPort(std::string name) : name_(std::move(name)) {}
  std::uint8_t Status() override;
  bool Deliver(std::string_view job) override;

 private:
  std::string name_;
};

}  // namespace almanor
