#pragma once
// A server that takes every connection on a free loopback port and never answers: a spooler
// or a sound server that has hung. It stops, its connections closed, when it is destroyed.

#include <memory>
#include <string>
#include <vector>

#include "tests/platform/host/LoopbackListener.h"

namespace almanor::testing {

class SilentServer {
 public:
  SilentServer();
  ~SilentServer();
  SilentServer(const SilentServer&) = delete;
  SilentServer& operator=(const SilentServer&) = delete;

  int Port() const { return listener_->Port(); }
  // "127.0.0.1:PORT".
  std::string Address() const { return listener_->Address(); }

 private:
  std::vector<int> connections_;  // only the listener's thread adds to it, until it ends
  std::unique_ptr<LoopbackListener> listener_;
};

}  // namespace almanor::testing
