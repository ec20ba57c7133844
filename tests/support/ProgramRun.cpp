/*
 * Runs StartUp once and turns its two outcomes, an exit status or a ScriptExhausted exception,
 * into fields a test can check.
 */
#include "tests/support/ProgramRun.h"

#include <gtest/gtest.h>

#include "app/StartUp.h"

namespace almanor::testing {

void ProgramRun::Start() {
  try {
    exitStatus = StartUp(ctx);
  } catch (const ScriptExhausted&) {
    waitingForKey = true;
  }
}

int ProgramRun::RunToExit() {
  Start();
  EXPECT_FALSE(waitingForKey) << "the program waited for a key after the script ran out";
  return exitStatus.value_or(-1);
}

}  // namespace almanor::testing
