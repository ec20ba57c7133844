#pragma once
// The spooler's addresses, looked up as the client library looks them up, but within a
// deadline: the lookup runs on a thread of its own, so that a name server that does not
// answer delays no question or job past its time. A lookup still under way is waited for
// again rather than started twice, and an answer serves the questions of the next minute.

#include <cups/http.h>

#include <chrono>
#include <memory>
#include <string>

namespace almanor {

// Nothing when the name has no address, or none came by the deadline.
std::shared_ptr<http_addrlist_t> SpoolerAddresses(const std::string& host, int port,
                                                  std::chrono::steady_clock::time_point deadline);

}  // namespace almanor
