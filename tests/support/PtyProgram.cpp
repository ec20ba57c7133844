/*
 * Forks a command onto a new pseudo-terminal and talks to it through the master descriptor. The
 * program's output comes in through ReadOnce alone, which appends it to output_, logs each read
 * and sets closed_ once the terminal is gone; the timed loops are built on it. Limits arrive in
 * milliseconds, deadlines are kept in nanoseconds of the monotonic clock. status_ is set only when
 * Wait has reaped the child, and the destructor relies on that.
 */
#include "tests/support/PtyProgram.h"

#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <ctime>
#include <stdexcept>

namespace almanor::testing {

namespace {

constexpr std::size_t ReadChunk = 65536;

winsize Size(int columns, int rows, int widthPixels = 0, int heightPixels = 0) {
  winsize size{};
  size.ws_col = static_cast<unsigned short>(columns);
  size.ws_row = static_cast<unsigned short>(rows);
  size.ws_xpixel = static_cast<unsigned short>(widthPixels);
  size.ws_ypixel = static_cast<unsigned short>(heightPixels);
  return size;
}

std::string Inherited(const char* name) {
  const char* value = std::getenv(name);
  return value ? value : "";
}

}  // namespace

std::int64_t MonotonicNow() {
  timespec now{};
  clock_gettime(CLOCK_MONOTONIC, &now);
  return now.tv_sec * 1'000'000'000LL + now.tv_nsec;
}

PtyProgram::PtyProgram(const std::vector<std::string>& command, const Variables& variables, int columns,
                       int rows, const std::string& directory, int widthPixels, int heightPixels) {
  std::vector<std::string> environment = {"PATH=" + Inherited("PATH"), "HOME=" + Inherited("HOME")};
  for (const auto& [name, value] : variables) environment.push_back(name + "=" + value);
  std::vector<char*> argv, envp;
  // argv and envp point into the strings of command and environment, so neither may change from
  // here to execve. Both arrays end with the null pointer that execve requires.
  for (const std::string& a : command) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  for (const std::string& e : environment) envp.push_back(const_cast<char*>(e.c_str()));
  envp.push_back(nullptr);
  winsize size = Size(columns, rows, widthPixels, heightPixels);
  // Taken before the fork, so that it precedes anything the program does.
  started_ = MonotonicNow();
  pid_ = forkpty(&master_, nullptr, nullptr, &size);
  if (pid_ < 0) throw std::runtime_error("forkpty failed");
  if (pid_ == 0) {
    // The child leaves with _exit, which skips the exit handlers and buffered output it inherited
    // from the test. execve does not search PATH, so the command must begin with a path.
    if (chdir(directory.c_str()) != 0) _exit(126);
    execve(argv[0], argv.data(), envp.data());
    _exit(127);
  }
  // Programs the test starts later must not inherit the master, or they would hold this terminal
  // open.
  fcntl(master_, F_SETFD, FD_CLOEXEC);
}

PtyProgram::~PtyProgram() {
  // A child that Wait has reaped must not be signalled: its pid may already belong to another
  // process.
  if (!status_ && pid_ > 0) {
    kill(pid_, SIGKILL);
    waitpid(pid_, nullptr, 0);
  }
  if (master_ >= 0) close(master_);
}

void PtyProgram::Send(std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t n = write(master_, bytes.data(), bytes.size());
    if (n <= 0) return;
    bytes.remove_prefix(static_cast<std::size_t>(n));
  }
}

bool PtyProgram::Paste(std::string_view bytes, std::chrono::milliseconds limit) {
  const std::int64_t deadline = MonotonicNow() + limit.count() * 1'000'000LL;
  const int flags = fcntl(master_, F_GETFL);
  // With a blocking write, a full terminal would stop this loop from reading, while the program,
  // stuck on its own unread output, would stop taking input.
  fcntl(master_, F_SETFL, flags | O_NONBLOCK);
  while (!bytes.empty() && !closed_ && MonotonicNow() < deadline) {
    pollfd fd{master_, POLLOUT, 0};
    if (poll(&fd, 1, 10) > 0 && (fd.revents & POLLOUT)) {
      const ssize_t n = write(master_, bytes.data(), bytes.size());
      if (n > 0) bytes.remove_prefix(static_cast<std::size_t>(n));
    }
    while (ReadOnce(std::chrono::milliseconds(0))) {
    }
  }
  fcntl(master_, F_SETFL, flags);
  return bytes.empty();
}

void PtyProgram::Resize(int columns, int rows) {
  winsize size = Size(columns, rows);
  ioctl(master_, TIOCSWINSZ, &size);
}

bool PtyProgram::ReadOnce(std::chrono::milliseconds wait) {
  if (closed_) return false;
  pollfd fd{master_, POLLIN, 0};
  if (poll(&fd, 1, static_cast<int>(wait.count())) <= 0) return false;
  char buffer[ReadChunk];
  const ssize_t n = read(master_, buffer, sizeof buffer);
  if (n <= 0) {
    // The terminal reads EIO once the program and its children have let it go.
    if (n == 0 || errno != EINTR) closed_ = true;
    return false;
  }
  // Recorded before the append, so that the offset is where this read begins: reads of 10 and then
  // 5 bytes get offsets 0 and 10.
  reads_.push_back({MonotonicNow(), output_.size(), static_cast<std::size_t>(n)});
  output_.append(buffer, static_cast<std::size_t>(n));
  return true;
}

bool PtyProgram::ReadUntil(const std::function<bool()>& done, std::chrono::milliseconds limit) {
  const std::int64_t deadline = MonotonicNow() + limit.count() * 1'000'000LL;
  while (!done()) {
    const std::int64_t left = deadline - MonotonicNow();
    if (left <= 0 || closed_) return done();
    // Rounded up, so that a rest of 400,000 ns waits 1 ms instead of polling with 0 in a busy
    // loop.
    ReadOnce(std::chrono::milliseconds(left / 1'000'000 + 1));
  }
  return true;
}

void PtyProgram::ReadUntilQuiet(std::chrono::milliseconds quiet, std::chrono::milliseconds limit) {
  const std::int64_t deadline = MonotonicNow() + limit.count() * 1'000'000LL;
  // Each successful read starts a new quiet period; only the limit bounds a program that keeps
  // writing.
  while (MonotonicNow() < deadline && ReadOnce(quiet)) {
  }
}

std::optional<int> PtyProgram::Wait(std::chrono::milliseconds limit) {
  if (status_) return status_;
  const std::int64_t deadline = MonotonicNow() + limit.count() * 1'000'000LL;
  while (true) {
    int raw = 0;
    if (waitpid(pid_, &raw, WNOHANG) == pid_) {
      // The program has ended, but its last output may still be waiting in the terminal.
      ReadUntilQuiet(std::chrono::milliseconds(50), std::chrono::milliseconds(1000));
      status_ = WIFEXITED(raw) ? WEXITSTATUS(raw) : 128 + WTERMSIG(raw);
      return status_;
    }
    if (MonotonicNow() >= deadline) return std::nullopt;
    // ReadOnce returns at once when the terminal is closed, so the sleep takes over the pacing
    // until the child can be reaped.
    if (!ReadOnce(std::chrono::milliseconds(20)) && closed_) usleep(5000);
  }
}

}  // namespace almanor::testing
