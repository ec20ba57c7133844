#pragma once
// Runs one case of run-host-case.sh, the program binary in a private tmux server, from a test
// that has set up what the case needs (a spooler, a capture file) in this process's
// environment, which the case inherits.

namespace almanor::testing {

// The case's exit status: 0 passed, 1 failed, -1 did not end in time (it is then killed).
int RunHostCase(const char* name);

}  // namespace almanor::testing
