#pragma once
// The printer the program sees: it gathers each print job and hands it whole to its port.
// A job the port fails to take is kept in a file instead, so that nothing is lost.

#include <filesystem>
#include <memory>
#include <string>

#include "platform/PrinterFiles.h"
#include "platform/host/PrinterPort.h"

namespace almanor {

class SpooledPrinter final : public Printer {
 public:
  SpooledPrinter(std::unique_ptr<PrinterPort> port, std::filesystem::path keepDirectory);
  ~SpooledPrinter() override;

  std::uint8_t ProbeStatus(std::uint8_t character, int printerNumber) override;
  void OpenChannel(std::string_view device) override;
  void Send(std::string_view bytes) override;
  void EndJob() override;
  void CloseAllChannels() override;

 private:
  std::unique_ptr<PrinterPort> port_;
  std::filesystem::path keepDirectory_;
  std::string job_;
};

}  // namespace almanor
