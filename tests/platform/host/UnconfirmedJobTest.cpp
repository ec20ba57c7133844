// A job out to a spooler that holds it unanswered, in a process where nothing else handles
// the ending signals (as in a window, or once the terminal is given back): a signal keeps
// the job, says where, and then ends the process as it would have.
#include <cups/cups.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <optional>

#include "platform/host/HostPrinter.h"
#include "tests/platform/host/SpoolerStandIn.h"
#include "tests/support/TemporaryFolder.h"

namespace almanor {
namespace {

using namespace std::chrono_literals;
using testing::ReadWholeFile;
using testing::SpoolerStandIn;

const std::string ScreenJob = "\r\n\r\n*----*\r\n| \xF8 \x10 |\r\n\f";

struct Child {
  pid_t pid;
  int addressPipe;  // the spooler's address is written here once the spooler is up
};

// Prints the job in a child process whose standard error is the file `said`, keeping
// failed jobs in `keepIn`. The child is forked before the stand-in spooler starts its
// threads, since a fork of a threaded process may inherit a lock held for ever (the
// sanitizers' allocator's among them); it waits for the spooler's address.
Child PrintInAChild(const testing::TemporaryFolder& folder, const std::filesystem::path& keepIn, int signal) {
  int address[2];
  if (::pipe2(address, O_CLOEXEC) != 0) return {-1, -1};
  const pid_t child = ::fork();
  if (child != 0) {
    ::close(address[0]);
    return {child, address[1]};
  }
  ::close(address[1]);
  std::string server;
  char byte;
  while (::read(address[0], &byte, 1) == 1) server += byte;
  ::setenv("CUPS_SERVER", server.c_str(), 1);
  ::signal(signal, SIG_DFL);
  const int said = ::open((folder / "said").c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
  ::dup2(said, STDERR_FILENO);
  cupsSetServer(nullptr);
  StatusNotice notice;
  JobKeeper keeper({keepIn}, notice);
  auto printer = OpenPrinter({PrinterTarget::Kind::Spooler, "almanac"}, keeper);
  printer->Send(ScreenJob);
  printer->EndJob();
  ::_exit(0);
}

// Prints in a child, keeping failed jobs in `keepIn`, and sends it `signal` once its job is
// out to a spooler that never answers; the child's wait status, or nothing when the job
// never arrived.
std::optional<int> SignalMidJob(const testing::TemporaryFolder& folder, const std::filesystem::path& keepIn,
                                int signal) {
  const Child child = PrintInAChild(folder, keepIn, signal);
  if (child.pid <= 0) return std::nullopt;
  SpoolerStandIn spooler(SpoolerStandIn::AfterDocument::Hang);
  const std::string address = spooler.Address();
  const bool told = ::write(child.addressPipe, address.data(), address.size()) == ssize_t(address.size());
  ::close(child.addressPipe);
  const bool arrived = told && spooler.WaitForDocument(10s);
  ::kill(child.pid, arrived ? signal : SIGKILL);
  int status = 0;
  if (::waitpid(child.pid, &status, 0) != child.pid || !arrived) return std::nullopt;
  return status;
}

TEST(UnconfirmedJob, AnEndingSignalNothingElseHandlesKeepsItThenEndsTheProcessAsItWould) {
  for (const int signal : {SIGTERM, SIGHUP, SIGINT}) {
    testing::TemporaryFolder keep;
    const std::optional<int> status = SignalMidJob(keep, keep.Path(), signal);
    ASSERT_TRUE(status) << "the job never reached the spooler";
    EXPECT_TRUE(WIFSIGNALED(*status) && WTERMSIG(*status) == signal) << "signal " << signal << ", status " << *status;
    EXPECT_EQ(ReadWholeFile(keep / "ALMANOR-PRINT-1.TXT"), ScreenJob) << "signal " << signal;
    EXPECT_EQ(ReadWholeFile(keep / "said"),
              "almanor: print job 1 (1 page) had not reached the printer when the program ended; kept as " +
                  keep.Path().string() + "/ALMANOR-PRINT-1.TXT\n")
        << "signal " << signal;
  }
}

TEST(UnconfirmedJob, AJobNoFolderCouldTakeIsNamedAsLostAtTheEnd) {
  testing::TemporaryFolder folder;
  testing::WriteWholeFile(folder / "in-the-way", "");  // a file where the folder would be made
  const std::optional<int> status = SignalMidJob(folder, folder / "in-the-way" / "almanor", SIGTERM);
  ASSERT_TRUE(status) << "the job never reached the spooler";
  EXPECT_TRUE(WIFSIGNALED(*status) && WTERMSIG(*status) == SIGTERM) << "status " << *status;
  EXPECT_EQ(ReadWholeFile(folder / "said"),
            "almanor: print job 1 (1 page, " + std::to_string(ScreenJob.size()) +
                " bytes) could not be printed or kept: " + folder.Path().string() +
                "/in-the-way/almanor: Not a directory\n");
}

}  // namespace
}  // namespace almanor
