#pragma once
// A server that takes every connection on a free loopback port and never answers: a spooler
// or a sound server that has hung. It stops, its connections closed, when it is destroyed.

#include <string>
#include <thread>
#include <vector>

namespace almanor::testing {

class SilentServer {
 public:
  SilentServer();
  ~SilentServer();
  SilentServer(const SilentServer&) = delete;
  SilentServer& operator=(const SilentServer&) = delete;

  int Port() const { return port_; }
  // "127.0.0.1:PORT".
  std::string Address() const;

 private:
  void TakeConnections();

  int listener_ = -1;
  int stop_[2] = {-1, -1};  // a pipe: writing to it ends the accepting thread
  int port_ = 0;
  std::vector<int> connections_;
  std::thread acceptor_;
};

}  // namespace almanor::testing
