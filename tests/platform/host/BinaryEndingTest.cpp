// The program binary in a terminal, ended by a signal while a job is on its way to the
// spooler: the job is kept whole and named, and the terminal is restored.
#include <gtest/gtest.h>

#include <chrono>
#include <future>

#include "tests/platform/host/HostCase.h"
#include "tests/platform/host/ScopedVariable.h"
#include "tests/platform/host/SpoolerStandIn.h"
#include "tests/support/ProgramRun.h"
#include "tests/support/TemporaryFolder.h"

namespace almanor {
namespace {

using namespace std::chrono_literals;
using testing::ScopedVariable;
using testing::SpoolerStandIn;

// The report as the program prints it.
std::string Report() {
  testing::ProgramRun run;
  run.keys.Type("4\r");
  run.Start();
  return run.platform.printer.jobs.at(0);
}

class BinaryEnding : public ::testing::TestWithParam<const char*> {};

TEST_P(BinaryEnding, ASignalWhileTheSpoolerHoldsTheReportKeepsItAndSaysWhere) {
  SpoolerStandIn spooler(SpoolerStandIn::AfterDocument::Hang);
  testing::TemporaryFolder folder;
  testing::WriteWholeFile(folder / "expected", Report());
  ScopedVariable server("CUPS_SERVER", spooler.Address());
  ScopedVariable signal("ALMANOR_TEST_SIGNAL", GetParam());
  ScopedVariable expected("ALMANOR_TEST_EXPECTED", (folder / "expected").string());
  ScopedVariable documentIn("ALMANOR_TEST_DOCUMENT_IN", (folder / "document-in").string());
  auto running = std::async(std::launch::async, [] { return testing::RunHostCase("signal-mid-delivery"); });
  if (spooler.WaitForDocument(60s)) testing::WriteWholeFile(folder / "document-in", "");
  EXPECT_EQ(running.get(), 0);
}

INSTANTIATE_TEST_SUITE_P(Signals, BinaryEnding, ::testing::Values("INT", "TERM", "HUP"),
                         [](const auto& info) { return std::string(info.param); });

}  // namespace
}  // namespace almanor
