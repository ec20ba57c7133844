/*
 * Holds one function pointer in a lock-free atomic, which a signal handler can load without
 * blocking; null means no work.
 */
#include "platform/posix/EndingWork.h"

#include <atomic>

namespace almanor::ending_work {

namespace {
std::atomic<Work> work{nullptr};
static_assert(std::atomic<Work>::is_always_lock_free, "read from signal handlers");
}  // namespace

void Set(Work newWork) { work.store(newWork); }

void Run() {
  if (const Work now = work.load()) now();
}

}  // namespace almanor::ending_work
