#pragma once
// The printer of the real machine, chosen by ALMANOR_PRINTER:
//   cups, cups:NAME  a destination of the CUPS spooler (its default one, or the one named)
//   /dev/...         a printer device
//   file:PATH        every byte appended to PATH
//   none             no printer
//   unset or empty   the spooler's default destination, asked for at each readiness check:
//                    while the spooler has none, or cannot be reached, the printer is not ready

#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

#include "platform/PrinterFiles.h"
#include "platform/host/JobKeeper.h"

namespace almanor {

struct PrinterTarget {
  enum class Kind { Spooler, Device, File, None } kind = Kind::None;
  std::string where;  // the destination (empty: the default one), device or file
  bool operator==(const PrinterTarget&) const = default;
};

struct PrinterSettingError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// The target a setting names, without asking anything of the machine; a setting of no known
// form is an error whose message shows the value with its control characters escaped.
PrinterTarget ChoosePrinterTarget(std::optional<std::string_view> setting);

// Jobs that fail after the printer was found ready go to the keeper.
std::unique_ptr<Printer> OpenPrinter(const PrinterTarget& target, JobKeeper& keeper);

// The printer ALMANOR_PRINTER chooses.
std::unique_ptr<Printer> OpenHostPrinter(JobKeeper& keeper);

}  // namespace almanor
