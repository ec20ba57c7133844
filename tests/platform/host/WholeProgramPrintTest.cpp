// The whole program, run on the headless platform, printing to the host's printer targets.
#include <gtest/gtest.h>

#include <memory>

#include "platform/headless/HeadlessPlatform.h"
#include "platform/model/PrintedText.h"
#include "platform/host/HostPrinter.h"
#include "records/ProgramContext.h"
#include "app/StartUp.h"
#include "tests/platform/host/KeepingFolder.h"
#include "tests/platform/host/PrivateSpooler.h"
#include "tests/support/ProgramRun.h"
#include "tests/support/ScreenChecks.h"

namespace almanor {
namespace {

using testing::PrivateSpooler;
using testing::ReadWholeFile;
using testing::KeepingFolder;
using testing::TemporaryFolder;
using Kind = PrinterTarget::Kind;

constexpr const char* Queue = "almanac";
// PromptShown reads exactly 33 characters, the length of this text, so the two must change
// together.
constexpr std::string_view TurnPrinterOn = "Turn Printer ON! (Press <Return>)";
// Alaska's screen printed, back to the menu, then the report.
constexpr std::string_view PrintBoth = "1\rak\ry\r4\r";

// The headless platform with the printer under test in place of its logging printer.
struct HostPrinterRun {
  // The printer is the caller's and has to outlive the run.
  explicit HostPrinterRun(Printer& printer)
      : services{headless.screen,  headless.keys, headless.probes, headless.probes,  headless.clock,
                 headless.speaker, printer,       headless.files,  headless.graphics} {}
  // Runs until the program waits for a key the script does not have.
  void Start() {
    // Running out of keys is the usual way for a run to end, and the screen and printer can be
    // examined afterwards. Any other exception passes through to the test.
    try {
      StartUp(ctx);
    } catch (const ScriptExhausted&) {
    }
  }
  bool PromptShown() const { return headless.Text(23, 21, 33) == TurnPrinterOn; }

  // The order of these three matters: members are initialized as declared, services is put
  // together from parts of headless, and ctx is built on services.
  HeadlessPlatform headless;
  Platform services;
  ProgramContext ctx{services};
};

// The jobs the same keys print on the logging printer: what the printer under test must get.
std::vector<std::string> JobsOf(std::string_view keys) {
  // A separate run with its own platform, so finding the expected jobs sends nothing to the
  // printer under test.
  testing::ProgramRun run;
  run.keys.Type(keys);
  run.Start();
  return run.platform.printer.jobs;
}

TEST(WholeProgramPrint, AScreenPrintAndTheReportReachAFile) {
  KeepingFolder folder;
  const auto file = folder / "LPT1.PRN";
  auto printer = OpenPrinter({Kind::File, file.string()}, folder.keeper);
  HostPrinterRun run(*printer);
  run.headless.keys.Type(PrintBoth);
  run.Start();
  const auto jobs = JobsOf(PrintBoth);
  // Stops the test before the indexing below if either job is missing.
  ASSERT_EQ(jobs.size(), 2u);
  // A file target gets both jobs one after the other in the program's own bytes, without the
  // change to UTF-8 that the spooler tests expect.
  EXPECT_EQ(ReadWholeFile(file), jobs[0] + jobs[1]);
}

TEST(WholeProgramPrint, AReportTheDiskRefusesIsKeptAndTheProgramGoesOn) {
  KeepingFolder folder;
  // On Linux each write to this device fails as if the disk were full, though it opens normally.
  auto printer = OpenPrinter({Kind::File, "/dev/full"}, folder.keeper);
  HostPrinterRun run(*printer);
  run.headless.keys.Type("4\r");
  run.Start();
  EXPECT_EQ(ReadWholeFile(folder / "ALMANOR-PRINT-1.TXT"), JobsOf("4\r").at(0));
  // The failed print must not end the program or leave it waiting in the report.
  EXPECT_TRUE(testing::AtMainMenu(run.headless));
}

class WholeProgramSpooler : public ::testing::Test {
 protected:
  void SetUp() override {
    try {
      spooler = std::make_unique<PrivateSpooler>();
    } catch (const testing::SpoolerUnavailable& why) {
      FAIL() << "the test's own CUPS scheduler could not start: " << why.what();
    }
    spooler->AddPrinter(Queue);
  }
  std::unique_ptr<PrivateSpooler> spooler;
  KeepingFolder keep;
  // Member initializers run before SetUp, so the printer is opened before the scheduler exists;
  // opening it must not depend on the queue being there. It also has to stand after keep, whose
  // keeper it uses, and before run, which uses it.
  std::unique_ptr<Printer> printer = OpenPrinter({Kind::Spooler, Queue}, keep.keeper);
  HostPrinterRun run{*printer};
};

TEST_F(WholeProgramSpooler, AScreenPrintAndTheReportEachArriveAsOneJob) {
  const auto jobs = JobsOf(PrintBoth);
  ASSERT_EQ(jobs.size(), 2u);
  ASSERT_NE(jobs[0].find('\xF8'), std::string::npos) << "Alaska's temperatures carry degree signs";
  ASSERT_NE(Cp437ToUtf8(jobs[0]).find("°"), std::string::npos);
  // Together with the keys typed below this spells out PrintBoth, which produced the expected
  // jobs, so the two must stay in step. The script is split here to let a check run between the
  // prints.
  run.headless.keys.Type("1\rak\ry");
  run.headless.keys.Then([&] {
    // The first job is checked in the middle of the run because the output is expected to hold the
    // report alone later. A failed ASSERT leaves only this lambda; the run goes on.
    ASSERT_TRUE(spooler->WaitForCompletedJobs(Queue, 1));
    EXPECT_EQ(ReadWholeFile(spooler->Output(Queue)), Cp437ToUtf8(jobs[0]));
  });
  run.headless.keys.Type("\r4\r");
  run.Start();
  ASSERT_TRUE(spooler->WaitForCompletedJobs(Queue, 2));
  EXPECT_EQ(ReadWholeFile(spooler->Output(Queue)), Cp437ToUtf8(jobs[1]));
  for (const auto& job : spooler->Jobs(Queue)) EXPECT_EQ(job.title, "Almanor");
}

TEST_F(WholeProgramSpooler, AStoppedPrinterGetsThePromptThreeTimesAndNoJob) {
  spooler->Disable(Queue);
  run.headless.keys.Type("4\r");
  for (int check = 0; check < 3; ++check) {
    run.headless.keys.Then([&] { EXPECT_TRUE(run.PromptShown()) << "check " << check; });
    run.headless.keys.Return();
  }
  // Queued after the third Return, so it looks at the screen once the program has given up asking.
  run.headless.keys.Then([&] { EXPECT_FALSE(run.PromptShown()) << "three checks only"; });
  run.Start();
  // Shows that the program really took all the scripted keys and did not stop early.
  EXPECT_TRUE(run.headless.keys.Exhausted());
  EXPECT_TRUE(spooler->Jobs(Queue).empty());
  EXPECT_FALSE(std::filesystem::exists(keep / "ALMANOR-PRINT-1.TXT"));
}

TEST_F(WholeProgramSpooler, EnablingThePrinterAtThePromptLetsTheReportGoAhead) {
  spooler->Disable(Queue);
  run.headless.keys.Type("4\r");
  run.headless.keys.Then([&] {
    EXPECT_TRUE(run.PromptShown());
    // Runs while the prompt is on the screen, so the check that follows the Return below is the
    // first to find the queue enabled.
    spooler->Enable(Queue);
  });
  run.headless.keys.Return();
  run.Start();
  ASSERT_TRUE(spooler->WaitForCompletedJobs(Queue, 1));
  // at() throws when the comparison run printed nothing, which fails the test instead of reading
  // past the end.
  EXPECT_EQ(ReadWholeFile(spooler->Output(Queue)), Cp437ToUtf8(JobsOf("4\r").at(0)));
}

}  // namespace
}  // namespace almanor
