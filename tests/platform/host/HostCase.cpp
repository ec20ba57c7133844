/*
 * Runs the case script as a child process and reduces its end to one number. The child is started
 * with this process's environment, polled until it ends, and killed once the time limit has
 * passed.
 */
#include "tests/platform/host/HostCase.h"

#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

extern char** environ;

namespace almanor::testing {

namespace {
using namespace std::chrono_literals;
constexpr auto CaseTimeout = 90s;
}  // namespace

int RunHostCase(const char* name) {
  const std::string script =
      (std::filesystem::path(ALMANOR_SOURCE_DIR) / "tests/platform/host/run-host-case.sh").string();
  const std::string program = (std::filesystem::path(ALMANOR_BINARY_DIR) / "almanor").string();
  std::vector<std::string> arguments = {"/bin/bash", script, name, program};
  // These pointers lead into the strings of arguments, which must stay alive and unchanged until
  // the spawn is done.
  std::vector<char*> argv;
  for (auto& argument : arguments) argv.push_back(argument.data());
  argv.push_back(nullptr);
  pid_t pid = -1;
  if (posix_spawn(&pid, argv[0], nullptr, nullptr, argv.data(), environ) != 0) return -1;
  const auto deadline = std::chrono::steady_clock::now() + CaseTimeout;
  int status = 0;
  // WNOHANG returns 0 while the child still runs, which leaves room to check the deadline between
  // sleeps.
  while (::waitpid(pid, &status, WNOHANG) == 0) {
    if (std::chrono::steady_clock::now() > deadline) {
      ::kill(pid, SIGKILL);
      ::waitpid(pid, &status, 0);
      return -1;
    }
    std::this_thread::sleep_for(50ms);
  }
  // A script ended by a signal has no exit status and also counts as -1.
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

}  // namespace almanor::testing
