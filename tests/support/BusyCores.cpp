#include "tests/support/BusyCores.h"

#include <algorithm>
#include <thread>

namespace almanor::testing {

BusyCores::BusyCores(unsigned loopsPerCore) {
  const unsigned cores = std::max(1u, std::thread::hardware_concurrency());
  for (unsigned loop = 0; loop < cores * loopsPerCore; ++loop)
    loops_.push_back(std::make_unique<ChildProcess>(Launch({"sh", "-c", "while :; do :; done"})));
}

}  // namespace almanor::testing
