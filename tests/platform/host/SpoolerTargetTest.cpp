// The spooler target against a real CUPS scheduler started by the test.
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <optional>

#include "platform/host/HostPrinter.h"
#include "platform/host/PrinterPort.h"
#include "tests/platform/host/KeepingFolder.h"
#include "tests/platform/host/PrivateSpooler.h"

namespace almanor {
namespace {

using testing::PrivateSpooler;
using testing::ReadWholeFile;
using testing::SpoolerUnavailable;
using testing::KeepingFolder;
using testing::TemporaryFolder;
using Kind = PrinterTarget::Kind;

// The characters the status checks ask with; Ready wants the same answer for both.
constexpr std::uint8_t Blank = ' ', Backspace = 8;
constexpr const char* Queue = "almanac";

// Shaped like a screen print: two empty lines, screen rows of 80 characters, the footer and
// a form feed. Code page 437: F8h the degree sign, 10h the right-pointing triangle.
std::string ScreenPrintBytes() {
  std::string bytes = "\r\n\r\n*" + std::string(77, '-') + "*\r\n";
  // The blank between F8h and F is needed: a hex escape takes in every hex digit that follows it,
  // so the F would join the number. The words make 36 characters and the 44 blanks fill the row to
  // 80.
  bytes += "  Juneau  Temperature 13\xF8 F   \x10 next" + std::string(44, ' ') + "\r\n";
  bytes += " \r\n \r\n                               Almanor -- v 1.03\r\n\f";
  return bytes;
}
// Must change in step with ScreenPrintBytes. Only the degree sign and the triangle differ, here in
// UTF-8; trailing blanks, line ends and the form feed have to arrive as they were sent.
std::string ScreenPrintText() {
  std::string text = "\r\n\r\n*" + std::string(77, '-') + "*\r\n";
  text += "  Juneau  Temperature 13° F   ► next" + std::string(44, ' ') + "\r\n";
  text += " \r\n \r\n                               Almanor -- v 1.03\r\n\f";
  return text;
}
// Shaped like the report: two pages, a form feed between them and one at the end.
const std::string ReportBytes =
    "\r\n\r\n   Alaska           Juneau\r\n\r\n\f\r\n\r\n\r\n                     Page  2\r\n"
    "   Wyoming          Cheyenne\r\n\r\n\f";

// GoogleTest builds the fixture anew for each test, so a queue stopped or a scheduler ended in one
// test does not carry over to the next.
class SpoolerTarget : public ::testing::Test {
 protected:
  void SetUp() override {
    try {
      spooler = std::make_unique<PrivateSpooler>();
    } catch (const SpoolerUnavailable& why) {
      // A fatal failure leaves SetUp at once and GoogleTest then skips the test body, so no test
      // meets an empty spooler pointer.
      FAIL() << "the test's own CUPS scheduler could not start: " << why.what();
    }
    spooler->AddPrinter(Queue);
  }

  std::unique_ptr<Printer> Open(std::string name = Queue) {
    return OpenPrinter({Kind::Spooler, std::move(name)}, keep.keeper);
  }

  std::unique_ptr<PrivateSpooler> spooler;
  KeepingFolder keep;
};

// A wrong answer to the first question leaves the second unasked.
bool Ready(Printer& printer) {
  return printer.ProbeStatus(Blank, 0) == 0x90 && printer.ProbeStatus(Backspace, 0) == 0x90;
}

// As the printer channel sends: a character at a time, then the end of the job.
void PrintJob(Printer& printer, const std::string& bytes) {
  printer.OpenChannel("LPT1:");
  // The view covers the loop's own copy of the character, so it holds good only until the next
  // turn of the loop.
  for (char c : bytes) printer.Send(std::string_view(&c, 1));
  printer.EndJob();
}

TEST_F(SpoolerTarget, AScreenPrintAndAReportEachArriveAsOneJob) {
  auto printer = Open();
  ASSERT_TRUE(Ready(*printer));
  PrintJob(*printer, ScreenPrintBytes());
  // The scheduler works in its own time, so the output is read only once the job is reported
  // complete.
  ASSERT_TRUE(spooler->WaitForCompletedJobs(Queue, 1));
  EXPECT_EQ(ReadWholeFile(spooler->Output(Queue)), ScreenPrintText());

  ASSERT_TRUE(Ready(*printer));
  PrintJob(*printer, ReportBytes);
  ASSERT_TRUE(spooler->WaitForCompletedJobs(Queue, 2))
      << "the report's inner form feed ends no job";
  // The output must now hold the report alone, with nothing of the screen print. The report is
  // plain ASCII, so the same bytes serve as the job and as the expected text.
  EXPECT_EQ(ReadWholeFile(spooler->Output(Queue)), ReportBytes);

  const auto jobs = spooler->Jobs(Queue);
  ASSERT_EQ(jobs.size(), 2u) << "the readiness questions make no jobs";
  for (const auto& job : jobs) {
    EXPECT_EQ(job.title, "Almanor");
    EXPECT_EQ(job.format, "text/plain");
  }
  EXPECT_FALSE(std::filesystem::exists(keep / "ALMANOR-PRINT-1.TXT"));
}

TEST_F(SpoolerTarget, AStoppedPrinterIsNotReadyUntilItIsEnabled) {
  auto printer = Open();
  spooler->Disable(Queue);
  for (int check = 0; check < 3; ++check) EXPECT_EQ(printer->ProbeStatus(Blank, 0), 0x88);
  EXPECT_TRUE(spooler->Jobs(Queue).empty());
  spooler->Enable(Queue);
  // This is the printer opened before the queue was stopped, so its state has to be asked for each
  // time and not remembered.
  ASSERT_TRUE(Ready(*printer));
  PrintJob(*printer, ScreenPrintBytes());
  ASSERT_TRUE(spooler->WaitForCompletedJobs(Queue, 1));
  EXPECT_EQ(ReadWholeFile(spooler->Output(Queue)), ScreenPrintText());
}

TEST_F(SpoolerTarget, TheDestinationStateGivesTheStatusByte) {
  EXPECT_EQ(Open()->ProbeStatus(Blank, 0), 0x90);
  // An unknown queue answers like one that is stopped or refuses jobs.
  EXPECT_EQ(Open("no_such_queue")->ProbeStatus(Blank, 0), 0x88);
  spooler->SetReasons(Queue, "media-empty-error");
  EXPECT_EQ(Open()->ProbeStatus(Blank, 0), 0xB0);
  spooler->SetReasons(Queue, "media-needed");
  EXPECT_EQ(Open()->ProbeStatus(Backspace, 0), 0xB0);
  spooler->SetReasons(Queue, "offline-report");
  EXPECT_EQ(Open()->ProbeStatus(Blank, 0), 0x01);
  // With the reasons cleared the answer must return to 90h, which leaves the refusal below as the
  // one cause of its 88h.
  spooler->SetReasons(Queue, "none");
  EXPECT_EQ(Open()->ProbeStatus(Blank, 0), 0x90);
  spooler->Reject(Queue);
  EXPECT_EQ(Open()->ProbeStatus(Blank, 0), 0x88);
}

TEST_F(SpoolerTarget, AnUnreachableSpoolerTimesOut) {
  auto printer = Open();
  // The printer was opened while the scheduler still ran, so it is the question, not the opening,
  // that finds it gone.
  spooler.reset();
  EXPECT_EQ(printer->ProbeStatus(Blank, 0), 0x01);
}

TEST_F(SpoolerTarget, UnsetPrintsToTheDefaultDestinationOnceThereIsOne) {
  auto printer = OpenPrinter(ChoosePrinterTarget(std::nullopt), keep.keeper);
  EXPECT_EQ(printer->ProbeStatus(Blank, 0), 0x88) << "no default destination yet";
  spooler->MakeDefault(Queue);
  // The same printer object answers differently once a default exists, so the destination cannot
  // be settled for good when the printer is opened.
  ASSERT_TRUE(Ready(*printer));
  PrintJob(*printer, ReportBytes);
  ASSERT_TRUE(spooler->WaitForCompletedJobs(Queue, 1));
  EXPECT_EQ(ReadWholeFile(spooler->Output(Queue)), ReportBytes);
}

TEST_F(SpoolerTarget, AFrozenSpoolerDoesNotAnswerInTimeAndIsFoundAgainWhenItThaws) {
  auto printer = Open();
  spooler->Freeze();
  const auto start = std::chrono::steady_clock::now();
  EXPECT_EQ(printer->ProbeStatus(Blank, 0), 0x01);
  // The thaw comes only after this check, so the question has to give up by itself.
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(1500));
  spooler->Thaw();
  EXPECT_TRUE(Ready(*printer));
}

TEST_F(SpoolerTarget, AJobTheSpoolerStopsAnsweringIsKeptWithinTheJobTimeLimit) {
  auto printer = Open();
  ASSERT_TRUE(Ready(*printer));
  spooler->Freeze();  // after the check, before the job
  const auto start = std::chrono::steady_clock::now();
  PrintJob(*printer, ReportBytes);
  // Measured before the thaw, so the time that takes is not counted against the job.
  const auto took = std::chrono::steady_clock::now() - start;
  spooler->Thaw();
  EXPECT_LT(took, JobTimeLimit + std::chrono::seconds(2));
  EXPECT_EQ(ReadWholeFile(keep / "ALMANOR-PRINT-1.TXT"), ReportBytes);
}

TEST_F(SpoolerTarget, AJobTheSpoolerRefusesIsKeptWhole) {
  auto printer = Open();
  ASSERT_TRUE(Ready(*printer));
  spooler->Reject(Queue);  // after the check, before the job
  PrintJob(*printer, ScreenPrintBytes());
  // The kept file holds the code page 437 bytes as the program sent them, not the UTF-8 text that
  // a queue delivers.
  EXPECT_EQ(ReadWholeFile(keep / "ALMANOR-PRINT-1.TXT"), ScreenPrintBytes());
  EXPECT_TRUE(spooler->Jobs(Queue).empty());
}

}  // namespace
}  // namespace almanor
