#pragma once
// A print job on its way to the printer that the printer has not confirmed yet. Whatever ends
// the run meanwhile keeps it: its bytes are written aside before it goes out (its draft), so
// that the ending only names the file, and says where on standard error in one line.
//
// The terminal's signal handlers call KeepUnconfirmedJob, as ending work, once the terminal is
// back. While a job is out, the ending signals nothing else handles (as in a window, or for a
// job printed after the terminal is given back) keep it the same way before they end the run.

#include <string>
#include <string_view>

#include "platform/host/JobKeeper.h"

namespace almanor {

class UnconfirmedJob {
 public:
  UnconfirmedJob(JobKeeper& keeper, std::string_view job, int jobNumber);
  // A job neither printed nor failed by now is kept.
  ~UnconfirmedJob();
  UnconfirmedJob(const UnconfirmedJob&) = delete;
  UnconfirmedJob& operator=(const UnconfirmedJob&) = delete;

  // The printer has the job: its draft goes.
  void Printed();
  // The printer did not take it: it is kept as any failed job is, without a word.
  void Failed();

 private:
  friend void KeepUnconfirmedJob();
  // From the signal handler that ends the run.
  void SettleAtTheEnd() noexcept;
  void KeepAtTheEnd() noexcept;
  void WatchEndingSignals();
  void UnwatchEndingSignals();

  JobKeeper& keeper_;
  std::string_view job_;
  PreparedJob prepared_;
  std::string keptAs_;     // said before the file's name when the end keeps the job
  std::string lost_;       // said when no folder could take it
  std::string settled_;    // said at the end once the job was kept or lost before it
  unsigned long watched_ = 0;  // the ending signals this job watches, one bit each
};

// Keeps the job that is out, if one is, and says so on standard error. Async-signal-safe.
void KeepUnconfirmedJob();

}  // namespace almanor
