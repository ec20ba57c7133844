#pragma once
// The printer the program sees: it gathers each print job and hands it whole to its port.
// A job the port fails to take goes to the keeper instead, so that nothing is lost unseen.

#include <memory>
#include <string>

#include "platform/PrinterFiles.h"
#include "platform/host/JobKeeper.h"
#include "platform/host/PrinterPort.h"

namespace almanor {

class SpooledPrinter final : public Printer {
 public:
  SpooledPrinter(std::unique_ptr<PrinterPort> port, JobKeeper& keeper);
  ~SpooledPrinter() override;

  std::uint8_t ProbeStatus(std::uint8_t character, int printerNumber) override;
  void OpenChannel(std::string_view device) override;
  void Send(std::string_view bytes) override;
  void EndJob() override;
  void CloseAllChannels() override;

 private:
  std::unique_ptr<PrinterPort> port_;
  JobKeeper& keeper_;
  std::string job_;
  int jobsEnded_ = 0;
};

}  // namespace almanor
