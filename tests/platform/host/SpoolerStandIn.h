#pragma once
// A print spooler of the test's own on a free loopback port, speaking just enough IPP for one
// printer: it answers the readiness question (idle, accepting jobs), creates jobs, takes each
// document whole and cancels jobs when asked. What it does once a document is in is the
// fault under test.

#include <cups/http.h>

#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "tests/platform/host/LoopbackListener.h"

namespace almanor::testing {

class SpoolerStandIn {
 public:
  enum class AfterDocument {
    Answer,  // successful-ok, as a working spooler does
    Refuse,  // server-error-internal: the spooler failed to take the job
    Hang,    // never answers on that connection (other connections are still answered)
    Close,   // closes the connection without an answer, as a spooler that was killed
    Freeze,  // never answers again on any connection, as a spooler stopped by SIGSTOP
  };

  explicit SpoolerStandIn(AfterDocument after);
  ~SpoolerStandIn();
  SpoolerStandIn(const SpoolerStandIn&) = delete;
  SpoolerStandIn& operator=(const SpoolerStandIn&) = delete;

  // "127.0.0.1:PORT", as CUPS_SERVER holds it.
  std::string Address() const;

  // Waits, up to `within`, for a document to have arrived whole; its bytes.
  std::optional<std::string> WaitForDocument(std::chrono::milliseconds within);
  // Waits, up to `within`, for a Cancel-Job of the job; whether it came.
  bool WaitForCancel(int job, std::chrono::milliseconds within);
  // The number the last Create-Job was given (0: none came).
  int LastJob() const;

 private:
  void Take(int listener);
  void Serve(http_t* http);
  // Reads and answers one request; false when the connection is to end.
  bool ServeRequest(http_t* http);
  bool AfterTheDocument(const std::string& document);
  // Waits for the next request; false once the stand-in is stopping.
  bool RequestWaiting(http_t* http);
  bool Frozen() const;
  // Holds the connection's thread, answering nothing, until the stand-in stops.
  void HoldUntilStopped();

  AfterDocument after_;

  mutable std::mutex mutex_;
  std::condition_variable changed_;
  bool stopping_ = false;
  bool frozen_ = false;
  int lastJob_ = 0;
  std::vector<std::string> documents_;
  std::vector<int> cancelled_;
  std::vector<int> connections_;  // open sockets, shut down to end their threads
  std::vector<std::thread> servers_;
  std::unique_ptr<LoopbackListener> listener_;  // last: its thread uses all the rest
};

}  // namespace almanor::testing
