/*
 * Turns the printer setting into a target, and the target into a port wrapped in a SpooledPrinter.
 * Choosing touches no device or file, so a bad setting throws before any port is made.
 */
#include "platform/host/HostPrinter.h"

#include <cstdlib>

#include "platform/host/CupsPort.h"
#include "platform/host/DevicePort.h"
#include "platform/host/EscapedText.h"
#include "platform/host/FilePort.h"
#include "platform/host/SpooledPrinter.h"

namespace almanor {

namespace {

constexpr const char* PrinterVariable = "ALMANOR_PRINTER";
constexpr std::string_view SpoolerWord = "cups", SpoolerPrefix = "cups:", DevicePrefix = "/dev/",
                           FilePrefix = "file:", NoneWord = "none";

class NoPort final : public PrinterPort {
 public:
  // The time-out status alone, without the NotBusy and Selected that make up Ready.
  std::uint8_t Status() override { return port_status::TimedOut; }
  bool Deliver(std::string_view) override { return false; }
};

std::unique_ptr<PrinterPort> OpenPort(const PrinterTarget& target) {
  switch (target.kind) {
    case PrinterTarget::Kind::Spooler: return std::make_unique<CupsPort>(target.where);
    case PrinterTarget::Kind::Device: return std::make_unique<DevicePort>(target.where);
    case PrinterTarget::Kind::File: return std::make_unique<FilePort>(target.where);
    case PrinterTarget::Kind::None: break;
  }
  // Kind::None leaves the switch for here, so the caller gets a port and never a null pointer.
  return std::make_unique<NoPort>();
}

}  // namespace

PrinterTarget ChoosePrinterTarget(std::optional<std::string_view> setting) {
  using Kind = PrinterTarget::Kind;
  // An empty destination stands for the spooler's default one.
  if (!setting || setting->empty() || *setting == SpoolerWord) return {Kind::Spooler, ""};
  const std::string_view value = *setting;
  // The size test sends a bare "cups:" on to the error below instead of taking it for the default
  // destination; "cups:office" gives "office".
  if (value.starts_with(SpoolerPrefix) && value.size() > SpoolerPrefix.size())
    return {Kind::Spooler, std::string(value.substr(SpoolerPrefix.size()))};
  // The prefix stays, being part of the path to open: "/dev/lp0" is kept whole, while "/dev/"
  // alone is refused.
  if (value.starts_with(DevicePrefix) && value.size() > DevicePrefix.size())
    return {Kind::Device, std::string(value)};
  if (value.starts_with(FilePrefix) && value.size() > FilePrefix.size())
    return {Kind::File, std::string(value.substr(FilePrefix.size()))};
  if (value == NoneWord) return {Kind::None, ""};
  throw PrinterSettingError(std::string(PrinterVariable) + " is \"" + EscapedText(value) +
                            "\"; it can be cups, cups:NAME, a /dev/ path, file:PATH or none");
}

std::unique_ptr<Printer> OpenPrinter(const PrinterTarget& target, JobKeeper& keeper) {
  return std::make_unique<SpooledPrinter>(OpenPort(target), keeper);
}

std::unique_ptr<Printer> OpenHostPrinter(JobKeeper& keeper) {
  const char* setting = std::getenv(PrinterVariable);
  // getenv answers null for an unset variable, which a string_view must not be built from.
  return OpenPrinter(
      ChoosePrinterTarget(setting ? std::optional<std::string_view>(setting) : std::nullopt),
      keeper);
}

}  // namespace almanor
