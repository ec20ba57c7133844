// A spooler that takes the connection and never answers: every question has its deadline.
#include <cups/cups.h>
#include <gtest/gtest.h>

#include <chrono>

#include "platform/host/HostPrinter.h"
#include "tests/platform/host/HostCase.h"
#include "tests/platform/host/KeepingFolder.h"
#include "tests/platform/host/ReadinessChecks.h"
#include "tests/platform/host/ScopedVariable.h"
#include "tests/platform/host/SilentServer.h"

namespace almanor {
namespace {

using namespace std::chrono_literals;
using Steady = std::chrono::steady_clock;
using testing::KeepingFolder;
using testing::ScopedVariable;
using testing::SilentServer;
using Kind = PrinterTarget::Kind;

constexpr std::uint8_t Blank = ' ';
constexpr auto WholeCheckLimit = 3s;
// A check asks twice at most, so one question takes at most half of it.
constexpr auto QuestionLimit = 1500ms;

class SilentSpooler : public ::testing::Test {
 protected:
  // The fixture's members exist before SetUp runs, so CUPS_SERVER already names the silent server
  // when the library's remembered server is dropped.
  void SetUp() override { cupsSetServer(nullptr); }  // the library reads CUPS_SERVER afresh
  void TearDown() override { cupsSetServer(nullptr); }

  // The order matters: cupsServer takes its value from server.Address(), so the server has to be
  // built before it. Destruction runs the other way, which puts the variable back while the server
  // is still listening.
  SilentServer server;
  ScopedVariable cupsServer{"CUPS_SERVER", server.Address()};
  KeepingFolder keep;
};

TEST_F(SilentSpooler, DoesNotAnswerWellWithinTheTimeOfAReadinessCheck) {
  for (const char* name : {"", "almanac"}) {
    auto printer = OpenPrinter({Kind::Spooler, name}, keep.keeper);
    const auto start = Steady::now();
    // No answer has to read as 0x01, the byte SpoolerStatusTest.cpp expects for an unreachable
    // spooler, and not as a refusal by the destination (0x88).
    EXPECT_EQ(printer->ProbeStatus(Blank, 0), 0x01) << "destination \"" << name << "\"";
    EXPECT_LT(Steady::now() - start, QuestionLimit) << "destination \"" << name << "\"";
  }
}

TEST_F(SilentSpooler, TheProgramPromptsWithinThreeSecondsAndGoesOn) {
  auto printer = OpenPrinter({Kind::Spooler, ""}, keep.keeper);
  EXPECT_EQ(testing::ThreeChecksEachWithin(*printer, WholeCheckLimit), "");
  // Readiness questions alone must not leave a kept job behind, so the first job's file must be
  // absent.
  EXPECT_FALSE(std::filesystem::exists(keep / "ALMANOR-PRINT-1.TXT"));
}

TEST(BinarySilentSpooler, DrawsTheMenuAtOncePromptsAndEnds) {
  // Without the fixture, the server is again declared before the variable that holds its address,
  // and so outlives it.
  SilentServer server;
  ScopedVariable cupsServer("CUPS_SERVER", server.Address());
  EXPECT_EQ(testing::RunHostCase("silent-spooler"), 0);
}

}  // namespace
}  // namespace almanor
