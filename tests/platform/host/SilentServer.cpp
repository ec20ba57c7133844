/*
 * Accepts each connection and keeps its socket open and unread, so a client gets a connection but
 * no reply.
 */
#include "tests/platform/host/SilentServer.h"

#include <sys/socket.h>
#include <unistd.h>

namespace almanor::testing {

SilentServer::SilentServer()
    : listener_(std::make_unique<LoopbackListener>([this](int listener) {
        const int connection = ::accept4(listener, nullptr, nullptr, SOCK_CLOEXEC);
        if (connection >= 0) connections_.push_back(connection);
      })) {}

SilentServer::~SilentServer() {
  // Ending the listener first stops its thread, the one that appends to connections_, before the
  // list is walked and its sockets closed.
  listener_.reset();
  for (int connection : connections_) ::close(connection);
}

}  // namespace almanor::testing
