#include "tests/support/BusyCores.h"

#include <sched.h>

#include <algorithm>

namespace almanor::testing {

namespace {

// The cores this process may run on, which a test run confined to a few (taskset, a
// container's share) has fewer of than the machine.
unsigned UsableCores() {
  cpu_set_t cores;
  if (sched_getaffinity(0, sizeof cores, &cores) != 0) return 1;
  return static_cast<unsigned>(std::max(1, CPU_COUNT(&cores)));
}

}  // namespace

BusyCores::BusyCores(unsigned loopsPerCore) {
  const unsigned cores = UsableCores();
  for (unsigned loop = 0; loop < cores * loopsPerCore; ++loop)
    loops_.push_back(std::make_unique<ChildProcess>(Launch({"sh", "-c", "while :; do :; done"})));
}

}  // namespace almanor::testing
