#pragma once
// A file standing in for the printer: every byte sent is appended to it unchanged.

#include <string>

#include "platform/host/PrinterPort.h"

namespace almanor {

class FilePort final : public PrinterPort {
 public:
  explicit FilePort(std::string path) : path_(std::move(path)) {}
  // Ready exactly when the file can be opened for appending.
  std::uint8_t Status() override;
  bool Deliver(std::string_view job) override;

 private:
  std::string path_;
};

}  // namespace almanor
