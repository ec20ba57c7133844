#pragma once
// A program run on a pseudo-terminal of its own, as a user's terminal would run it: the
// terminal is its controlling terminal, resizes reach it as SIGWINCH, and every read of
// its output is kept with the time it came. It is killed by its pid if it is still
// running at the end.

#include <sys/types.h>

#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace almanor::testing {

struct PtyRead {
  std::int64_t nanoseconds;  // monotonic clock
  std::size_t offset;        // into Output()
  std::size_t length;
};

class PtyProgram {
 public:
  using Variables = std::vector<std::pair<std::string, std::string>>;
  // The program sees PATH, HOME and the given variables only. The terminal tells its size
  // in pixels too where they are given.
  PtyProgram(const std::vector<std::string>& command, const Variables& variables, int columns, int rows,
             const std::string& directory, int widthPixels = 0, int heightPixels = 0);
  ~PtyProgram();
  PtyProgram(const PtyProgram&) = delete;
  PtyProgram& operator=(const PtyProgram&) = delete;

  pid_t Pid() const { return pid_; }
  std::int64_t Started() const { return started_; }
  void Send(std::string_view bytes);
  // Sends what may be more than the terminal holds, reading what the program writes
  // meanwhile (as a terminal does while it pastes); false when the time ran out first.
  bool Paste(std::string_view bytes, std::chrono::milliseconds limit);
  void Resize(int columns, int rows);
  // Reads until `done` answers true (asked after every read) or the time is up, or the
  // program closes the terminal. Answers whether `done` came true.
  bool ReadUntil(const std::function<bool()>& done, std::chrono::milliseconds limit);
  // Reads until nothing has come for `quiet`, or the limit.
  void ReadUntilQuiet(std::chrono::milliseconds quiet, std::chrono::milliseconds limit);
  // Waits for the program to end, reading what it writes; its exit status, or 128 + the
  // signal that ended it.
  std::optional<int> Wait(std::chrono::milliseconds limit);

  const std::string& Output() const { return output_; }
  const std::vector<PtyRead>& Reads() const { return reads_; }

 private:
  bool ReadOnce(std::chrono::milliseconds wait);

  int master_ = -1;
  pid_t pid_ = -1;
  std::optional<int> status_;
  std::int64_t started_ = 0;
  std::string output_;
  std::vector<PtyRead> reads_;
  bool closed_ = false;
};

std::int64_t MonotonicNow();

}  // namespace almanor::testing
