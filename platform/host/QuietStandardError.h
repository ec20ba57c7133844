#pragma once
// The sound libraries beneath SDL print their complaints about a missing sound card on the
// standard error, which is the program's screen; while SDL looks for a device they go
// nowhere. Any thread may begin or end the quiet; once stopped, it never begins again.

#include <mutex>

namespace almanor {

class QuietStandardError {
 public:
  QuietStandardError() = default;
  ~QuietStandardError() { Stop(); }
  QuietStandardError(const QuietStandardError&) = delete;
  QuietStandardError& operator=(const QuietStandardError&) = delete;

  void Begin();
  void End();
  // Ends the quiet for good: the program has something of its own to say there.
  void Stop();

 private:
  void Restore();

  std::mutex mutex_;
  int saved_ = -1;  // the real standard error while quiet
  bool stopped_ = false;
};

}  // namespace almanor
