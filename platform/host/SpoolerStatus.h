#pragma once
// How a print spooler destination's state reads as the printer port status byte.

#include <cstdint>
#include <string>
#include <vector>

namespace almanor {

struct DestinationState {
  enum class Answer { Unreachable, NotFound, Found } answer = Answer::Found;
  bool acceptingJobs = true;
  bool stopped = false;
  std::vector<std::string> reasons;  // printer-state-reasons keywords, e.g. "media-empty-error"
};

std::uint8_t SpoolerStatusByte(const DestinationState& state);

// The keywords of a comma-separated printer-state-reasons value.
std::vector<std::string> SplitReasons(const std::string& value);

}  // namespace almanor
