#pragma once
// A file standing in for the printer: every byte sent is appended to it unchanged. A named
// pipe works too: it is ready while a reader has it open, and it stays open from the
// readiness check that found it ready to the end of the next job, so that a reader takes
// each job whole, from the check to the job's end.

#include <optional>
#include <string>

#include "platform/host/Descriptor.h"
#include "platform/host/PrinterPort.h"

namespace almanor {

class FilePort final : public PrinterPort {
 public:
  explicit FilePort(std::string path) : path_(std::move(path)) {}
  // Ready exactly when the file can be opened for appending without waiting.
  std::uint8_t Status() override;
  bool Deliver(std::string_view job) override;

 private:
  std::string path_;
  std::optional<Descriptor> pipe_;  // held open for the coming job
};

}  // namespace almanor
