/*
 * Starts a program with posix_spawnp, polls for its end with waitpid and stops it in the
 * destructor if it still runs. ExitStatus is the one place that records an end, in status_; from
 * then on the pid is neither waited for nor signalled, as the system may give it to another
 * process.
 */
#include "tests/support/ChildProcess.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstring>
#include <map>
#include <stdexcept>
#include <thread>

extern char** environ;

namespace almanor::testing {

namespace {

using namespace std::chrono_literals;

constexpr auto PollInterval = 20ms;
constexpr auto StopGrace = 5s;
constexpr int SignalStatusBase = 128;

// This process's variables come first, the settings replace them, and the unset names go last, so
// a name in both lists is absent.
std::vector<std::string> Environment(const Launch& launch) {
  std::map<std::string, std::string> variables;
  for (char** entry = environ; *entry; ++entry) {
    const std::string text = *entry;
    const std::size_t equals = text.find('=');
    if (equals != std::string::npos) variables[text.substr(0, equals)] = text.substr(equals + 1);
  }
  for (const auto& [name, value] : launch.settings) variables[name] = value;
  for (const std::string& name : launch.unset) variables.erase(name);
  std::vector<std::string> environment;
  for (const auto& [name, value] : variables) environment.push_back(name + "=" + value);
  return environment;
}

// The pointers lead into the strings themselves, so texts must outlive their use and stay
// unchanged. The null at the end marks the end of the list for exec.
std::vector<char*> Pointers(std::vector<std::string>& texts) {
  std::vector<char*> pointers;
  for (std::string& text : texts) pointers.push_back(text.data());
  pointers.push_back(nullptr);
  return pointers;
}

// A program ended by SIGTERM, signal 15, gives 143, as a shell reports it.
int StatusOf(int waitStatus) {
  return WIFEXITED(waitStatus) ? WEXITSTATUS(waitStatus) : SignalStatusBase + WTERMSIG(waitStatus);
}

}  // namespace

void WaitAMoment() { std::this_thread::sleep_for(PollInterval); }

ChildProcess::ChildProcess(const Launch& launch) {
  std::vector<std::string> arguments = launch.arguments;
  std::vector<std::string> environment = Environment(launch);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
  // The actions run in the order added, so a relative output path is taken from this process's
  // directory, not from launch.directory. Output is appended to what the file holds.
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, launch.output.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0644);
  posix_spawn_file_actions_adddup2(&actions, STDOUT_FILENO, STDERR_FILENO);
  // A descriptor dup2-ed onto itself loses its close-on-exec flag in the child.
  for (const int fd : launch.keepOpen) posix_spawn_file_actions_adddup2(&actions, fd, fd);
  posix_spawn_file_actions_addchdir_np(&actions, launch.directory.c_str());
  const int failed = posix_spawnp(&pid_, arguments[0].c_str(), &actions, nullptr, Pointers(arguments).data(),
                                  Pointers(environment).data());
  posix_spawn_file_actions_destroy(&actions);
  // posix_spawnp returns the error number instead of setting errno. After a throw here the
  // destructor does not run, so no pid is signalled.
  if (failed != 0) throw std::runtime_error(arguments[0] + " cannot start: " + std::strerror(failed));
}

ChildProcess::~ChildProcess() {
  if (ExitStatus()) return;
  ::kill(pid_, SIGTERM);
  if (ExitStatus(std::chrono::duration_cast<std::chrono::milliseconds>(StopGrace))) return;
  ::kill(pid_, SIGKILL);
  // SIGKILL cannot be ignored, so this wait without a limit ends, and it leaves no zombie behind.
  int ignored = 0;
  ::waitpid(pid_, &ignored, 0);
}

std::optional<int> ChildProcess::ExitStatus(std::chrono::milliseconds within) {
  if (status_) return status_;
  // The condition is tried before any waiting, so even a limit of 0 notices a program that has
  // ended.
  Eventually(
      [this] {
        int waitStatus = 0;
        if (::waitpid(pid_, &waitStatus, WNOHANG) != pid_) return false;
        status_ = StatusOf(waitStatus);
        return true;
      },
      within);
  return status_;
}

std::optional<int> RunToEnd(const Launch& launch, std::chrono::milliseconds within) {
  // When the time runs out, leaving this function destroys child, which stops the program.
  ChildProcess child(launch);
  return child.ExitStatus(within);
}

}  // namespace almanor::testing
