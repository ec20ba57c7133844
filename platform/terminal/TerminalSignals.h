#pragma once
// Signals of a terminal program. No signal that can be caught ends the program without
// the terminal's modes restored from within the handler: Ctrl+C, SIGTERM, SIGHUP and the
// other plainly ending signals end it at once (status 128 + the signal), a fatal one goes
// on to its usual end, and SIGPIPE is ignored. Suspend, continue and resize are only
// noted, to be handled at the next wait, where curses may be called.

#include <string_view>
#include <termios.h>

namespace almanor::terminal_signals {

// `leave` is written to the terminal and `original` put back when a signal ends the run.
void Install(int terminalFd, const termios& original, std::string_view leave);
void Uninstall();
// What a signal writes from now on, once more has been switched on in the terminal.
void SetLeave(std::string_view leave);

// Readable whenever a noted signal arrived, until drained.
int WakeFd();
void DrainWake();
bool TakeResize();
bool TakeSuspend();
bool TakeContinue();

// Ends the run as the ending signal would, from ordinary code (the terminal hung up).
[[noreturn]] void EndAsSignal(int signal);

}  // namespace almanor::terminal_signals
