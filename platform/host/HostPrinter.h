#pragma once
// The printer of the real machine, chosen by ALMANOR_PRINTER:
//   cups, cups:NAME  a destination of the CUPS spooler (its default one, or the one named)
//   /dev/...         a printer device
//   file:PATH        every byte appended to PATH
//   none             no printer
//   unset or empty   the spooler's default destination when it has one, otherwise none

#include <filesystem>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

#include "platform/PrinterFiles.h"

namespace almanor {

struct PrinterTarget {
  enum class Kind { Spooler, Device, File, None } kind = Kind::None;
  std::string where;  // the destination (empty: the default one), device or file
  bool operator==(const PrinterTarget&) const = default;
};

struct PrinterSettingError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// The target a setting names; a setting of no known form is an error. An absent or empty
// setting asks the spooler whether it has a default destination.
PrinterTarget ChoosePrinterTarget(std::optional<std::string_view> setting);

// Jobs that fail after the printer was found ready are kept in keepDirectory.
std::unique_ptr<Printer> OpenPrinter(const PrinterTarget& target,
                                     const std::filesystem::path& keepDirectory);

// The printer ALMANOR_PRINTER chooses; failed jobs are kept in the current directory.
std::unique_ptr<Printer> OpenHostPrinter();

}  // namespace almanor
