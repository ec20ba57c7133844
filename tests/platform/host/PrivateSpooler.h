#pragma once
// A CUPS scheduler of the test's own: its own folder, a free port on the loopback, printers
// whose device is a file in that folder. The client library of this process is pointed at it.

#include <sys/types.h>

#include <chrono>
#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "tests/support/TemporaryFolder.h"

namespace almanor::testing {

struct SpoolerUnavailable : std::runtime_error {
  using std::runtime_error::runtime_error;
};

struct SpooledJob {
  std::string title;
  std::string format;
  bool completed = false;
};

class PrivateSpooler {
 public:
  // Throws SpoolerUnavailable, with the reason, when the scheduler cannot start.
  PrivateSpooler();
  ~PrivateSpooler();
  PrivateSpooler(const PrivateSpooler&) = delete;
  PrivateSpooler& operator=(const PrivateSpooler&) = delete;

  // "127.0.0.1:PORT", as CUPS_SERVER holds it while the spooler lives.
  std::string Server() const;
  // A printer that passes each job's document unchanged to its output file.
  void AddPrinter(const std::string& name);
  void MakeDefault(const std::string& name);
  std::filesystem::path Output(const std::string& name) const;

  // The scheduler frozen (SIGSTOP): it still takes connections and answers nothing.
  void Freeze();
  void Thaw();

  void Disable(const std::string& name);  // stopped, as cupsdisable leaves it
  void Enable(const std::string& name);
  void Reject(const std::string& name);  // not accepting jobs
  void SetReasons(const std::string& name, const std::string& reason);

  std::vector<SpooledJob> Jobs(const std::string& name) const;
  // Waits, within a bounded time, until this many jobs of the printer are completed.
  bool WaitForCompletedJobs(const std::string& name, std::size_t count) const;

 private:
  void WriteConfiguration() const;
  void StartScheduler();
  void WaitUntilListening();
  // Runs a CUPS command (no shell) and waits for it; throws when it fails.
  void Run(const std::vector<std::string>& arguments) const;

  // The client's settings that could name another spooler or destination, as they were.
  struct SavedVariable {
    std::string name;
    std::optional<std::string> value;
  };
  void IsolateClient();
  void RestoreClient() const;

  TemporaryFolder folder_;
  std::vector<SavedVariable> saved_;
  int port_ = 0;
  pid_t scheduler_ = -1;
};

}  // namespace almanor::testing
