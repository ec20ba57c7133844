#pragma once
// The whole program, on the headless platform with a host printer that is never ready: the
// report is asked for and each of the three readiness checks answered at once.

#include <chrono>
#include <string>

#include "platform/PrinterFiles.h"

namespace almanor::testing {

// What went wrong, one a line: a check that did not prompt, or took longer than `limit`
// (from the key that answered the check before it), or a fourth check. Empty when none.
std::string ThreeChecksEachWithin(Printer& printer, std::chrono::steady_clock::duration limit);

}  // namespace almanor::testing
