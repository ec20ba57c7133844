// The program binary, in a terminal, printing to the default destination of a private spooler.
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <thread>

#include "tests/platform/host/PrivateSpooler.h"

extern char** environ;

namespace almanor {
namespace {

using namespace std::chrono_literals;
using testing::PrivateSpooler;
using testing::ReadWholeFile;

constexpr const char* Queue = "almanac";
constexpr auto CaseTimeout = 90s;

// Runs a case of the binary tests, which inherit this process's CUPS_SERVER; its exit status.
int RunCase(const char* name) {
  const std::string script =
      (std::filesystem::path(ALMANOR_SOURCE_DIR) / "tests/platform/host/run-host-case.sh").string();
  const std::string program = (std::filesystem::path(ALMANOR_BINARY_DIR) / "almanor").string();
  std::vector<std::string> arguments = {"/bin/bash", script, name, program};
  std::vector<char*> argv;
  for (auto& argument : arguments) argv.push_back(argument.data());
  argv.push_back(nullptr);
  pid_t pid = -1;
  if (posix_spawn(&pid, argv[0], nullptr, nullptr, argv.data(), environ) != 0) return -1;
  const auto deadline = std::chrono::steady_clock::now() + CaseTimeout;
  int status = 0;
  while (::waitpid(pid, &status, WNOHANG) == 0) {
    if (std::chrono::steady_clock::now() > deadline) {
      ::kill(pid, SIGKILL);
      ::waitpid(pid, &status, 0);
      return -1;
    }
    std::this_thread::sleep_for(50ms);
  }
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST(BinarySpooler, TheReportAndAScreenPrintReachTheDefaultDestination) {
  std::unique_ptr<PrivateSpooler> spooler;
  try {
    spooler = std::make_unique<PrivateSpooler>();
  } catch (const testing::SpoolerUnavailable& why) {
    FAIL() << "the test's own CUPS scheduler could not start: " << why.what();
  }
  spooler->AddPrinter(Queue);
  spooler->MakeDefault(Queue);
  ASSERT_EQ(RunCase("spooler"), 0);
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
