#pragma once
// Signals held back from this thread for a while: those that arrive meanwhile wait, or go to
// another thread, until the mask is as it was again.

#include <signal.h>

#include <initializer_list>

namespace almanor {

class BlockedSignals {
 public:
  // Every signal but the ones given.
  explicit BlockedSignals(std::initializer_list<int> except = {}) {
    sigset_t blocked;
    sigfillset(&blocked);
    for (int signal : except) sigdelset(&blocked, signal);
    pthread_sigmask(SIG_BLOCK, &blocked, &previous_);
  }
  ~BlockedSignals() { pthread_sigmask(SIG_SETMASK, &previous_, nullptr); }
  BlockedSignals(const BlockedSignals&) = delete;
  BlockedSignals& operator=(const BlockedSignals&) = delete;

 private:
  sigset_t previous_{};
};

}  // namespace almanor
