#pragma once
// A program the test starts and always stops again, by its own pid.

#include <sys/types.h>

#include <chrono>
#include <filesystem>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace almanor::testing {

struct Launch {
  explicit Launch(std::vector<std::string> programAndArguments) : arguments(std::move(programAndArguments)) {}
  std::vector<std::string> arguments;                        // the program first
  std::vector<std::pair<std::string, std::string>> settings;  // added to this process's environment
  std::vector<std::string> unset;                             // taken out of it
  std::filesystem::path directory = ".";
  std::filesystem::path output = "/dev/null";  // standard output and error
  std::vector<int> keepOpen;                   // descriptors the program inherits as they are
};

class ChildProcess {
 public:
  // Throws std::runtime_error when the program cannot be started.
  explicit ChildProcess(const Launch& launch);
  // Ends the program unless it has ended.
  ~ChildProcess();
  ChildProcess(const ChildProcess&) = delete;
  ChildProcess& operator=(const ChildProcess&) = delete;

  pid_t Pid() const { return pid_; }
  // Its exit status once it has ended (128 + the signal when one ended it), waiting up to
  // `within`; nothing while it runs.
  std::optional<int> ExitStatus(std::chrono::milliseconds within = std::chrono::milliseconds(0));

 private:
  pid_t pid_ = -1;
  std::optional<int> status_;
};

// Runs a program to its end (at most `within`) and answers its exit status, or nothing
// when it did not end in time.
std::optional<int> RunToEnd(const Launch& launch, std::chrono::milliseconds within);

// A short pause between two checks of a condition.
void WaitAMoment();

// Polls the condition until it holds or `within` has passed.
template <typename Condition>
bool Eventually(Condition condition, std::chrono::milliseconds within) {
  const auto deadline = std::chrono::steady_clock::now() + within;
  for (;;) {
    if (condition()) return true;
    if (std::chrono::steady_clock::now() > deadline) return false;
    WaitAMoment();
  }
}

}  // namespace almanor::testing
