/*
 * Reduces what the spooler tells of a destination to one port status byte. The checks run in a
 * fixed order and the first match decides, so a stopped printer that is also out of paper reads as
 * not selected. Reasons are compared without their severity suffix.
 */
#include "platform/host/SpoolerStatus.h"

#include <algorithm>
#include <array>
#include <string_view>

#include "platform/host/PrinterPort.h"

namespace almanor {

namespace {

constexpr std::array<std::string_view, 2> OutOfPaperReasons = {"media-empty", "media-needed"};
constexpr std::string_view OfflineReason = "offline";
// A reason keyword may carry its severity; the condition is the same whatever the severity.
constexpr std::array<std::string_view, 3> Severities = {"-error", "-warning", "-report"};

// Takes off one suffix at most: "media-empty-error" gives "media-empty", while "offline" comes
// back whole. The result views the caller's characters and must not outlive them.
std::string_view Condition(std::string_view reason) {
  for (std::string_view severity : Severities)
    if (reason.ends_with(severity)) return reason.substr(0, reason.size() - severity.size());
  return reason;
}

bool HasReason(const DestinationState& state, std::string_view condition) {
  return std::any_of(state.reasons.begin(), state.reasons.end(),
                     [&](const std::string& reason) { return Condition(reason) == condition; });
}

}  // namespace

std::uint8_t SpoolerStatusByte(const DestinationState& state) {
  using Answer = DestinationState::Answer;
  if (state.answer == Answer::Unreachable) return port_status::TimedOut;
  if (state.answer == Answer::NotFound || !state.acceptingJobs || state.stopped)
    return port_status::NotSelected;
  for (std::string_view reason : OutOfPaperReasons)
    if (HasReason(state, reason)) return port_status::OutOfPaper;
  if (HasReason(state, OfflineReason)) return port_status::TimedOut;
  return port_status::Ready;
}

// Blanks and empty pieces between commas are kept: "a,,b" gives "a", "" and "b". A comma at the
// end adds nothing, and an empty value gives no keywords.
std::vector<std::string> SplitReasons(const std::string& value) {
  std::vector<std::string> reasons;
  std::string_view rest = value;
  while (!rest.empty()) {
    const std::size_t comma = rest.find(',');
    reasons.emplace_back(rest.substr(0, comma));
    if (comma == std::string_view::npos) break;
    rest.remove_prefix(comma + 1);
  }
  return reasons;
}

}  // namespace almanor
