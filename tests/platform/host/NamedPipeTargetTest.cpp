// A file: printer that is a named pipe: ready while a reader has it, never waiting, and a
// reader that leaves mid-job fails the job (kept) instead of ending the program.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <future>
#include <string>
#include <thread>

#include "platform/host/HostPrinter.h"
#include "platform/host/PrinterPort.h"
#include "tests/platform/host/HostCase.h"
#include "tests/platform/host/KeepingFolder.h"
#include "tests/platform/host/ScopedVariable.h"

namespace almanor {
namespace {

using namespace std::chrono_literals;
using testing::KeepingFolder;
using testing::ReadWholeFile;
using Kind = PrinterTarget::Kind;

constexpr std::uint8_t Blank = ' ';
const std::string ScreenJob = "\r\n\r\n*----*\r\n| \xF8 \x10 |\r\n\f";

// Reads everything up to the end of the writer's job.
std::string ReadToEnd(int fd) {
  std::string bytes;
  char buffer[4096];
  for (;;) {
    pollfd watched{fd, POLLIN, 0};
    if (::poll(&watched, 1, 10000) <= 0) return bytes + "(no end within 10 s)";
    const ssize_t n = ::read(fd, buffer, sizeof buffer);
    if (n <= 0) return bytes;
    bytes.append(buffer, static_cast<std::size_t>(n));
  }
}

class NamedPipeTarget : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0); }
  void TearDown() override { ::signal(SIGPIPE, SIG_DFL); }

  // A reader that has the pipe open; opening it this way never waits for a writer.
  int OpenReader() const { return ::open(pipe.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC); }
  void Print(Printer& printer, const std::string& job) {
    printer.OpenChannel("LPT1:");
    printer.Send(job);
    printer.EndJob();
  }

  KeepingFolder keep;
  std::filesystem::path pipe = keep / "printer.fifo";
  std::unique_ptr<Printer> printer = OpenPrinter({Kind::File, pipe.string()}, keep.keeper);
};

TEST_F(NamedPipeTarget, WithoutAReaderIsNotReadyAtOnce) {
  auto answer = std::async(std::launch::async, [&] { return printer->ProbeStatus(Blank, 0); });
  ASSERT_EQ(answer.wait_for(3s), std::future_status::ready) << "the question waits for a reader";
  EXPECT_EQ(answer.get(), 0x88);
}

TEST_F(NamedPipeTarget, AReaderGetsEachJobWholeFromTheCheckToTheJobsEnd) {
  for (const std::string& job : {ScreenJob, std::string(200000, 'x') + "\f"}) {
    const int reader = OpenReader();
    ASSERT_GE(reader, 0);
    ASSERT_EQ(printer->ProbeStatus(Blank, 0), 0x90);
    // The reader sees no end between the check and the job.
    EXPECT_EQ(printer->ProbeStatus(Blank, 0), 0x90);
    auto received = std::async(std::launch::async, [&] { return ReadToEnd(reader); });
    Print(*printer, job);
    EXPECT_EQ(received.get(), job);
    ::close(reader);
  }
  EXPECT_EQ(printer->ProbeStatus(Blank, 0), 0x88) << "the reader has gone";
  EXPECT_FALSE(std::filesystem::exists(keep / "ALMANOR-PRINT-1.TXT"));
}

TEST_F(NamedPipeTarget, AReaderLeavingMidJobFailsTheJobWhichIsKeptWhole) {
  // Left as the program finds it: a broken pipe would end it.
  ::signal(SIGPIPE, SIG_DFL);
  const std::string job = std::string(1 << 20, 'y') + "\f";
  const int reader = OpenReader();
  ASSERT_GE(reader, 0);
  ASSERT_EQ(printer->ProbeStatus(Blank, 0), 0x90);
  std::thread leaving([&] {
    char some[1000];
    pollfd watched{reader, POLLIN, 0};
    ::poll(&watched, 1, 10000);
    ssize_t n = ::read(reader, some, sizeof some);
    (void)n;
    ::close(reader);
  });
  Print(*printer, job);
  leaving.join();
  EXPECT_EQ(ReadWholeFile(keep / "ALMANOR-PRINT-1.TXT"), job);
}

TEST_F(NamedPipeTarget, AReaderThatStopsReadingHoldsTheJobNoLongerThanItsTimeLimit) {
  const int reader = OpenReader();
  ASSERT_GE(reader, 0);
  ASSERT_EQ(printer->ProbeStatus(Blank, 0), 0x90);
  const std::string job = std::string(1 << 20, 'z') + "\f";
  const auto start = std::chrono::steady_clock::now();
  Print(*printer, job);
  EXPECT_LT(std::chrono::steady_clock::now() - start, JobTimeLimit + 2s);
  ::close(reader);
  EXPECT_EQ(ReadWholeFile(keep / "ALMANOR-PRINT-1.TXT"), job);
}

// The program binary printing the report into a pipe whose reader takes one small pipeful
// and goes away: the program lives on, keeps the job and ends as usual.
TEST(BinaryNamedPipe, AReaderLeavingMidReportLeavesTheProgramRunningAndTheJobKept) {
  testing::TemporaryFolder folder;
  const auto pipe = folder / "printer.fifo";
  ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
  const int reader = ::open(pipe.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  ASSERT_GE(reader, 0);
  // One page of pipe: the report (two pages of text) cannot fit.
  ASSERT_GT(::fcntl(reader, F_SETPIPE_SZ, 4096), 0);
  std::thread leaving([&] {
    const auto deadline = std::chrono::steady_clock::now() + 60s;
    int waiting = 0;
    while (std::chrono::steady_clock::now() < deadline &&
           (::ioctl(reader, FIONREAD, &waiting) != 0 || waiting < 4096))
      std::this_thread::sleep_for(10ms);
    ::close(reader);
  });
  testing::ScopedVariable fifo("ALMANOR_TEST_FIFO", pipe.string());
  EXPECT_EQ(testing::RunHostCase("pipe-reader-leaves"), 0);
  leaving.join();
}

}  // namespace
}  // namespace almanor
