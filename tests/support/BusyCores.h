#pragma once
// Every core of the machine kept busy, as other work on it would: endless loops of the
// test's own, two for each core by default, so that the machine is overloaded as a loaded
// desktop or build server is, each stopped by its pid when the test is done.

#include <memory>
#include <vector>

#include "tests/support/ChildProcess.h"

namespace almanor::testing {

class BusyCores {
 public:
  explicit BusyCores(unsigned loopsPerCore = 2);

 private:
  std::vector<std::unique_ptr<ChildProcess>> loops_;
};

}  // namespace almanor::testing
