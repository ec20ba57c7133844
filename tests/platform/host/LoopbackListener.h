#pragma once
// A listening socket on a free loopback port and a thread of its own that hands each
// connection waiting there to `take`, which accepts it (given the listening socket). The
// thread ends, and the socket closes, when the listener is destroyed.

#include <functional>
#include <string>
#include <thread>

namespace almanor::testing {

class LoopbackListener {
 public:
  // Throws std::runtime_error when no port can be had.
  explicit LoopbackListener(std::function<void(int listener)> take);
  ~LoopbackListener();
  LoopbackListener(const LoopbackListener&) = delete;
  LoopbackListener& operator=(const LoopbackListener&) = delete;

  int Port() const { return port_; }
  // "127.0.0.1:PORT".
  std::string Address() const;

 private:
  void TakeConnections();

  std::function<void(int)> take_;
  int listener_ = -1;
  int stop_[2] = {-1, -1};  // a pipe: writing to it ends the thread
  int port_ = 0;
  std::thread acceptor_;
};

}  // namespace almanor::testing
