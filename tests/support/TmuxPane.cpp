/*
 * Drives a real tmux server by running one tmux client process for each operation, always against
 * the socket in the pane's own folder, and reading the client's output back as lines. The
 * constructor starts a detached session and learns the server's pid, which the destructor signals.
 */
#include "tests/support/TmuxPane.h"

#include <signal.h>

#include <cstdio>

#include <chrono>
#include <sstream>
#include <stdexcept>

#include "tests/support/ChildProcess.h"

namespace almanor::testing {

namespace {
using namespace std::chrono_literals;
constexpr auto CommandTimeout = 60'000ms;
}  // namespace

TmuxPane::TmuxPane(const std::string& command) {
  Tmux({"-f", "/dev/null", "new-session", "-d", "-s", "pane", "-x", "80", "-y", "25", command});
  // The client that started the session has already ended, so the server is asked for its own pid.
  const auto pid = Tmux({"display-message", "-p", "-t", "pane", "#{pid}"});
  if (pid.empty()) throw std::runtime_error("the tmux server did not start");
  server_ = std::stoi(pid[0]);
}

TmuxPane::~TmuxPane() {
  if (server_ > 0) ::kill(server_, SIGTERM);
}

std::vector<std::string> TmuxPane::Tmux(std::vector<std::string> arguments) {
  arguments.insert(arguments.begin(), {"tmux", "-S", (folder_ / "socket").string()});
  Launch launch(arguments);
  launch.settings = {{"LC_ALL", "C.UTF-8"}};
  launch.output = folder_ / "output";
  std::remove(launch.output.c_str());
  // A failed command yields no lines, which is how the constructor notices that no server answers.
  if (RunToEnd(launch, CommandTimeout) != 0) return {};
  std::istringstream output(ReadWholeFile(launch.output));
  std::vector<std::string> lines;
  // For a blank row find_last_not_of gives npos, and npos + 1 wraps to 0, leaving an empty string.
  for (std::string line; std::getline(output, line);) lines.push_back(line.substr(0, line.find_last_not_of(' ') + 1));
  return lines;
}

void TmuxPane::Keys(const std::vector<std::string>& keys) {
  std::vector<std::string> arguments = {"send-keys", "-t", "pane"};
  arguments.insert(arguments.end(), keys.begin(), keys.end());
  Tmux(arguments);
}

std::vector<std::string> TmuxPane::Rows() { return Tmux({"capture-pane", "-p", "-t", "pane"}); }

bool TmuxPane::Shows(const std::string& text) {
  for (const std::string& row : Rows())
    if (row.find(text) != std::string::npos) return true;
  return false;
}

}  // namespace almanor::testing
