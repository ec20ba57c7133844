#include "platform/host/SpoolerAddress.h"

#include <condition_variable>
#include <map>
#include <mutex>
#include <system_error>
#include <thread>

#include "platform/host/BlockedSignals.h"

namespace almanor {

namespace {

using Steady = std::chrono::steady_clock;

constexpr auto AnswerServes = std::chrono::minutes(1);

struct Lookup {
  std::mutex mutex;
  std::condition_variable done;
  bool answered = false;
  std::shared_ptr<http_addrlist_t> addresses;
  Steady::time_point when;

  // Whether a new lookup is due: this one failed, or its answer is old.
  bool Stale() {
    const std::lock_guard lock(mutex);
    return answered && (!addresses || Steady::now() - when > AnswerServes);
  }
};

// The thread owns its share of the lookup, so that it may finish after everyone has stopped
// waiting for it, the end of the run included. It takes no signals: it inherits the mask.
void Start(const std::shared_ptr<Lookup>& lookup, const std::string& host, int port) {
  const BlockedSignals blocked;
  std::thread([lookup, host, port] {
    http_addrlist_t* found = httpAddrGetList(host.c_str(), AF_UNSPEC, std::to_string(port).c_str());
    {
      const std::lock_guard lock(lookup->mutex);
      lookup->addresses.reset(found, httpAddrFreeList);
      lookup->answered = true;
      lookup->when = Steady::now();
    }
    lookup->done.notify_all();
  }).detach();
}

std::shared_ptr<Lookup> LookupFor(const std::string& host, int port) {
  static std::mutex mutex;
  static std::map<std::string, std::shared_ptr<Lookup>> lookups;
  const std::lock_guard lock(mutex);
  std::shared_ptr<Lookup>& lookup = lookups[host + ":" + std::to_string(port)];
  if (!lookup || lookup->Stale()) {
    lookup = std::make_shared<Lookup>();
    Start(lookup, host, port);
  }
  return lookup;
}

}  // namespace

std::shared_ptr<http_addrlist_t> SpoolerAddresses(const std::string& host, int port, Steady::time_point deadline) {
  std::shared_ptr<Lookup> lookup;
  try {
    lookup = LookupFor(host, port);
  } catch (const std::system_error&) {
    return nullptr;  // no thread to look it up with
  }
  std::unique_lock lock(lookup->mutex);
  if (!lookup->done.wait_until(lock, deadline, [&] { return lookup->answered; })) return nullptr;
  return lookup->addresses;
}

}  // namespace almanor
