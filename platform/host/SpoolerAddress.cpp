#include "platform/host/SpoolerAddress.h"

#include <signal.h>

#include <condition_variable>
#include <map>
#include <mutex>
#include <system_error>
#include <thread>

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

// Signals stay with the program's own threads while a lookup thread starts, so that the
// thread, which inherits the mask, never takes one.
class SignalsBlocked {
 public:
  SignalsBlocked() {
    sigset_t all;
    sigfillset(&all);
    pthread_sigmask(SIG_BLOCK, &all, &previous_);
  }
  ~SignalsBlocked() { pthread_sigmask(SIG_SETMASK, &previous_, nullptr); }
  SignalsBlocked(const SignalsBlocked&) = delete;
  SignalsBlocked& operator=(const SignalsBlocked&) = delete;

 private:
  sigset_t previous_{};
};

// The thread owns its share of the lookup, so that it may finish after everyone has stopped
// waiting for it, the end of the run included.
void Start(const std::shared_ptr<Lookup>& lookup, const std::string& host, int port) {
  const SignalsBlocked blocked;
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
