/*
 * Listens on a loopback port and calls back, on a thread of its own, whenever a connection is
 * waiting. The callback gets the listening socket and has to accept the connection itself, or the
 * next poll reports it again at once. A byte written to the stop pipe ends the thread.
 */
#include "tests/platform/host/LoopbackListener.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <stdexcept>

namespace almanor::testing {

namespace {
constexpr int Backlog = 64;
}  // namespace

LoopbackListener::LoopbackListener(std::function<void(int listener)> take) : take_(std::move(take)) {
  listener_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t length = sizeof address;
  // Port 0: the system picks a free one, so tests running side by side never collide.
  if (listener_ < 0 || ::bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
      ::listen(listener_, Backlog) != 0 ||
      ::getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &length) != 0 ||
      ::pipe2(stop_, O_CLOEXEC) != 0) {
    // The destructor does not run for an object whose constructor throws, so the descriptors are
    // closed here.
    for (int fd : {listener_, stop_[0], stop_[1]})
      if (fd >= 0) ::close(fd);
    throw std::runtime_error("no free port on 127.0.0.1");
  }
  port_ = ntohs(address.sin_port);
  acceptor_ = std::thread([this] { TakeConnections(); });
}

LoopbackListener::~LoopbackListener() {
  const char stop = 0;
  while (::write(stop_[1], &stop, 1) < 0 && errno == EINTR) {
  }
  // The thread must have ended before its descriptors are closed, or it could poll a number
  // already reused elsewhere.
  acceptor_.join();
  for (int fd : {listener_, stop_[0], stop_[1]}) ::close(fd);
}

std::string LoopbackListener::Address() const { return "127.0.0.1:" + std::to_string(port_); }

void LoopbackListener::TakeConnections() {
  for (;;) {
    // The array is built anew each time round, so after an interrupted poll both revents are 0 and
    // the loop simply waits again.
    pollfd watched[2] = {{listener_, POLLIN, 0}, {stop_[0], POLLIN, 0}};
    if (::poll(watched, 2, -1) < 0 && errno != EINTR) return;
    // Stop is looked at first, so a waiting connection does not delay the end.
    if (watched[1].revents != 0) return;
    if (watched[0].revents != 0) take_(listener_);
  }
}

}  // namespace almanor::testing
