#pragma once
// A folder of the test's own that keeps the jobs a printer under test could not take.

#include "platform/host/JobKeeper.h"
#include "platform/model/StatusNotice.h"
#include "tests/support/TemporaryFolder.h"

namespace almanor::testing {

struct KeepingFolder : TemporaryFolder {
  StatusNotice notice;
  JobKeeper keeper{{Path()}, notice};
};

}  // namespace almanor::testing
