#pragma once
// Work that must be done however the run ends, by a signal too: whatever ends the run from a
// signal handler does it last, after the terminal is put back. It runs inside signal
// handlers, so the work makes async-signal-safe calls only.

namespace almanor::ending_work {

using Work = void (*)();

void Set(Work work);
// Async-signal-safe.
void Run();

}  // namespace almanor::ending_work
