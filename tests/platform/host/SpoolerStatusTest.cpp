/*
 * Checks how a spooler's description of a destination becomes the one status byte of a printer
 * port. A table pairs destination states with expected bytes, a second test holds the status
 * constants against the readiness rule, and a third covers the splitting of the comma-separated
 * reasons that feed such a state.
 */
#include <gtest/gtest.h>

#include "platform/host/PrinterPort.h"
#include "platform/host/SpoolerStatus.h"

namespace almanor {
namespace {

using Answer = DestinationState::Answer;

struct Case {
  const char* what;
  DestinationState state;
  std::uint8_t status;
};

// Builds a state for a destination that answered; the unreachable and not-found rows spell out
// their own.
DestinationState Found(bool accepting, bool stopped, std::vector<std::string> reasons) {
  return {Answer::Found, accepting, stopped, std::move(reasons)};
}

TEST(SpoolerStatus, DestinationStateGivesThePortStatusByte) {
  // The rows also fix the precedence: stopped (0x88) beats missing paper (0xB0), which beats
  // offline (0x01). A reason counts with an ending such as "-error", "-warning" or "-report", but
  // "media-empty-soon" must not match and stays 0x90.
  const Case cases[] = {
      {"idle and ready", Found(true, false, {"none"}), 0x90},
      {"ready with no reasons at all", Found(true, false, {}), 0x90},
      {"spooler unreachable", {Answer::Unreachable, true, false, {}}, 0x01},
      {"destination not found", {Answer::NotFound, true, false, {}}, 0x88},
      {"not accepting jobs", Found(false, false, {"none"}), 0x88},
      {"stopped", Found(true, true, {"paused"}), 0x88},
      {"media empty", Found(true, false, {"media-empty-error"}), 0xB0},
      {"media empty, a warning", Found(true, false, {"media-empty-warning"}), 0xB0},
      {"media needed", Found(true, false, {"media-needed"}), 0xB0},
      {"offline", Found(true, false, {"offline-report"}), 0x01},
      {"offline among others", Found(true, false, {"toner-low-warning", "offline-error"}), 0x01},
      {"paper wins over offline", Found(true, false, {"offline-report", "media-empty-error"}),
       0xB0},
      {"stopped wins over paper", Found(true, true, {"paused", "media-empty-error"}), 0x88},
      {"a harmless reason", Found(true, false, {"toner-low-warning"}), 0x90},
      {"a look-alike reason", Found(true, false, {"media-empty-soon"}), 0x90},
  };
  for (const auto& c : cases) EXPECT_EQ(SpoolerStatusByte(c.state), c.status) << c.what;
}

TEST(SpoolerStatus, OnlyTheReadyStateSatisfiesTheReadinessRule) {
  // Busy and acknowledge taken as set and clear, the byte must be exactly 90h.
  const auto good = [](std::uint8_t s) { return ((s | 0x80) & ~0x40) == 0x90; };
  // The rule forces bit 80h on and bit 40h off, so 10h and D0h would pass just as 90h does. Of the
  // table's other bytes, 88h and B0h come through unchanged and 01h becomes 81h, so each fails.
  EXPECT_TRUE(good(port_status::Ready));
  EXPECT_FALSE(good(port_status::NotSelected));
  EXPECT_FALSE(good(port_status::OutOfPaper));
  EXPECT_FALSE(good(port_status::TimedOut));
}

TEST(SpoolerStatus, SplitsTheReasonsValue) {
  // The keyword "none" is kept as an ordinary entry; the table above expects 0x90 both with it and
  // with an empty list.
  EXPECT_EQ(SplitReasons("none"), std::vector<std::string>{"none"});
  EXPECT_EQ(SplitReasons("paused,media-empty-error"),
            (std::vector<std::string>{"paused", "media-empty-error"}));
  EXPECT_TRUE(SplitReasons("").empty());
}

}  // namespace
}  // namespace almanor
