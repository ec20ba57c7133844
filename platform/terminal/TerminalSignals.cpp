#include "platform/terminal/TerminalSignals.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

#include "platform/posix/EndingWork.h"

namespace almanor::terminal_signals {

namespace {

// Every catchable signal whose default ends the program: those that end it plainly
// (and the real-time ones, below), those that end it with a core, and SIGPIPE and SIGXFSZ,
// which are ignored: a write to a broken pipe, or past the file-size limit, fails instead.
constexpr int EndingSignals[] = {SIGINT,  SIGTERM, SIGHUP, SIGUSR1, SIGUSR2,  SIGALRM,
                                 SIGVTALRM, SIGPROF, SIGIO, SIGPWR,  SIGSTKFLT};
constexpr int FatalSignals[] = {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT,
                                SIGQUIT, SIGTRAP, SIGSYS, SIGXCPU};
constexpr int IgnoredSignals[] = {SIGPIPE, SIGXFSZ};
constexpr int NotedSignals[] = {SIGWINCH, SIGTSTP, SIGCONT};
constexpr int ExitStatusBase = 128;

// Everything a handler touches is fixed before the handlers go in.
struct State {
  int terminalFd = -1;
  termios original{};
  std::array<char, 256> leave{};
  std::size_t leaveLength = 0;
  int wake[2] = {-1, -1};
  struct sigaction previous[NSIG]{};
};
State state;
volatile std::sig_atomic_t resized = 0;
volatile std::sig_atomic_t suspended = 0;
volatile std::sig_atomic_t continued = 0;

void RestoreTerminal() {
  if (state.leaveLength > 0) {
    [[maybe_unused]] const ssize_t written = write(state.terminalFd, state.leave.data(), state.leaveLength);
  }
  tcsetattr(state.terminalFd, TCSADRAIN, &state.original);
}

[[noreturn]] void OnEnding(int signal) {
  RestoreTerminal();
  ending_work::Run();
  _exit(ExitStatusBase + signal);
}

// The signal is raised again as it was before, to end the run its own way (with a core);
// one that was ignored when the program started ends it plainly instead.
void OnFatal(int signal) {
  RestoreTerminal();
  ending_work::Run();
  if (state.previous[signal].sa_handler == SIG_IGN) _exit(ExitStatusBase + signal);
  sigaction(signal, &state.previous[signal], nullptr);
  raise(signal);
}

void OnNoted(int signal) {
  if (signal == SIGWINCH) resized = 1;
  if (signal == SIGTSTP) suspended = 1;
  if (signal == SIGCONT) continued = 1;
  const char byte = 0;
  [[maybe_unused]] const ssize_t written = write(state.wake[1], &byte, 1);
}

void Handle(int signal, void (*handler)(int)) {
  struct sigaction action {};
  action.sa_handler = handler;
  sigemptyset(&action.sa_mask);
  action.sa_flags = SA_RESTART;
  sigaction(signal, &action, &state.previous[signal]);
}

bool Take(volatile std::sig_atomic_t& flag) {
  const bool was = flag != 0;
  flag = 0;
  return was;
}

}  // namespace

void SetLeave(std::string_view leave) {
  // A signal meanwhile writes nothing rather than half of either.
  state.leaveLength = 0;
  std::atomic_signal_fence(std::memory_order_seq_cst);
  const std::size_t length = std::min(leave.size(), state.leave.size());
  std::memcpy(state.leave.data(), leave.data(), length);
  std::atomic_signal_fence(std::memory_order_seq_cst);
  state.leaveLength = length;
}

void Install(int terminalFd, const termios& original, std::string_view leave) {
  state.terminalFd = terminalFd;
  state.original = original;
  SetLeave(leave);
  if (state.wake[0] < 0 && pipe2(state.wake, O_NONBLOCK | O_CLOEXEC) != 0) state.wake[0] = state.wake[1] = -1;
  for (int s : EndingSignals) Handle(s, OnEnding);
  for (int s = SIGRTMIN; s <= SIGRTMAX; ++s) Handle(s, OnEnding);
  for (int s : FatalSignals) Handle(s, OnFatal);
  for (int s : IgnoredSignals) Handle(s, SIG_IGN);
  for (int s : NotedSignals) Handle(s, OnNoted);
}

void Uninstall() {
  auto put_back = [](int s) { sigaction(s, &state.previous[s], nullptr); };
  for (int s : EndingSignals) put_back(s);
  for (int s = SIGRTMIN; s <= SIGRTMAX; ++s) put_back(s);
  for (int s : FatalSignals) put_back(s);
  for (int s : IgnoredSignals) put_back(s);
  for (int s : NotedSignals) put_back(s);
}

int WakeFd() { return state.wake[0]; }

void DrainWake() {
  char buffer[64];
  while (read(state.wake[0], buffer, sizeof buffer) > 0) {
  }
}
bool TakeResize() { return Take(resized); }
bool TakeSuspend() { return Take(suspended); }
bool TakeContinue() { return Take(continued); }

void EndAsSignal(int signal) { OnEnding(signal); }

}  // namespace almanor::terminal_signals
