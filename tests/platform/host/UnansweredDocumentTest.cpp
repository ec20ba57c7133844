// Spoolers that take the whole document and then fail to say so: a job counts as printed
// only on the spooler's own answer. Otherwise it is kept whole within the job's time, and the
// job the spooler may hold is cancelled.
#include <cups/cups.h>
#include <gtest/gtest.h>

#include <chrono>

#include "platform/host/HostPrinter.h"
#include "platform/host/PrinterPort.h"
#include "platform/model/PrintedText.h"
#include "tests/platform/host/KeepingFolder.h"
#include "tests/platform/host/ScopedVariable.h"
#include "tests/platform/host/SpoolerStandIn.h"

namespace almanor {
namespace {

using namespace std::chrono_literals;
using testing::KeepingFolder;
using testing::ReadWholeFile;
using testing::ScopedVariable;
using testing::SpoolerStandIn;
using After = SpoolerStandIn::AfterDocument;
using Steady = std::chrono::steady_clock;

// The report's shape, its degree sign in code page 437.
const std::string ReportJob =
    "\r\n\r\n   Alaska   Juneau   13\xF8\r\n\r\n\f\r\n\r\n                     Page  2\r\n"
    "   Wyoming  Cheyenne\r\n\r\n\f";
// The job's own time, then a short one for cancelling it, then room for a busy machine.
constexpr auto KeptWithin = JobTimeLimit + 1500ms;

struct Fault {
  After after;
  bool cancelReaches;  // the spooler still answers a new connection
  const char* what;
};
void PrintTo(const Fault& fault, std::ostream* out) { *out << fault.what; }

class UnansweredDocument : public ::testing::TestWithParam<Fault> {
 protected:
  void SetUp() override { cupsSetServer(nullptr); }  // the library reads CUPS_SERVER afresh
  void TearDown() override { cupsSetServer(nullptr); }

  // As the printer channel sends it, then the job's end; how long the end took.
  Steady::duration Print(const std::string& job) {
    printer->OpenChannel("LPT1:");
    printer->Send(job);
    const auto start = Steady::now();
    printer->EndJob();
    return Steady::now() - start;
  }

  SpoolerStandIn spooler{GetParam().after};
  ScopedVariable server{"CUPS_SERVER", spooler.Address()};
  KeepingFolder keep;
  std::unique_ptr<Printer> printer = OpenPrinter({PrinterTarget::Kind::Spooler, "almanac"}, keep.keeper);
};

TEST_P(UnansweredDocument, KeepsTheJobWholeInTimeAndCancelsItAtTheSpooler) {
  const auto took = Print(ReportJob);
  EXPECT_EQ(spooler.WaitForDocument(0ms), Cp437ToUtf8(ReportJob)) << "the whole document reached the spooler";
  EXPECT_LT(took, KeptWithin) << std::chrono::duration_cast<std::chrono::milliseconds>(took).count() << " ms";
  EXPECT_EQ(ReadWholeFile(keep / "ALMANOR-PRINT-1.TXT"), ReportJob);
  ASSERT_EQ(spooler.LastJob(), 1);
  if (GetParam().cancelReaches) {
    EXPECT_TRUE(spooler.WaitForCancel(1, 1s)) << "job 1 was not cancelled";
  }
}

INSTANTIATE_TEST_SUITE_P(Faults, UnansweredDocument,
                         ::testing::Values(Fault{After::Hang, true, "NoAnswerOnItsConnection"},
                                           Fault{After::Close, true, "ClosedWithoutAnAnswer"},
                                           Fault{After::Freeze, false, "FrozenAfterTheDocument"},
                                           Fault{After::Refuse, true, "RefusedAfterTheDocument"}),
                         [](const auto& info) { return std::string(info.param.what); });

TEST(AnsweredDocument, IsPrintedAndNeitherKeptNorCancelled) {
  cupsSetServer(nullptr);
  SpoolerStandIn spooler(After::Answer);
  ScopedVariable server("CUPS_SERVER", spooler.Address());
  KeepingFolder keep;
  auto printer = OpenPrinter({PrinterTarget::Kind::Spooler, "almanac"}, keep.keeper);
  printer->Send(ReportJob);
  printer->EndJob();
  EXPECT_EQ(spooler.WaitForDocument(0ms), Cp437ToUtf8(ReportJob));
  EXPECT_FALSE(std::filesystem::exists(keep / "ALMANOR-PRINT-1.TXT"));
  EXPECT_FALSE(spooler.WaitForCancel(1, 200ms));
  cupsSetServer(nullptr);
}

}  // namespace
}  // namespace almanor
