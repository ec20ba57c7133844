// The program binary, in a terminal, printing to the default destination of a private spooler.
#include <gtest/gtest.h>

#include <memory>

#include "tests/platform/host/HostCase.h"
#include "tests/platform/host/PrivateSpooler.h"

namespace almanor {
namespace {

using testing::PrivateSpooler;
using testing::RunHostCase;
using testing::ReadWholeFile;

constexpr const char* Queue = "almanac";

TEST(BinarySpooler, TheReportAndAScreenPrintReachTheDefaultDestination) {
  std::unique_ptr<PrivateSpooler> spooler;
  try {
    spooler = std::make_unique<PrivateSpooler>();
  } catch (const testing::SpoolerUnavailable& why) {
    FAIL() << "the test's own CUPS scheduler could not start: " << why.what();
  }
  spooler->AddPrinter(Queue);
  spooler->MakeDefault(Queue);
  ASSERT_EQ(RunHostCase("spooler"), 0);
  ASSERT_TRUE(spooler->WaitForCompletedJobs(Queue, 2));
  for (const auto& job : spooler->Jobs(Queue)) EXPECT_EQ(job.title, "Almanor");
  // The device file holds the last job: the names list, copied as UTF-8 text.
  const std::string screen = ReadWholeFile(spooler->Output(Queue));
  EXPECT_EQ(screen.substr(0, 4), "\r\n\r\n");
  EXPECT_NE(screen.find("AK - Alaska"), std::string::npos);
  EXPECT_EQ(screen.back(), '\f');
}

}  // namespace
}  // namespace almanor
