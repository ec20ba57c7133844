#pragma once
// Signals of a terminal program. Ctrl+C, SIGTERM and SIGHUP end the program at once and
// a fatal signal goes on to its usual end, both after the terminal's modes are restored
// from within the handler. Suspend, continue and resize are only noted, to be handled at
// the next wait, where curses may be called.

#include <string_view>
#include <termios.h>

namespace almanor::terminal_signals {

// `leave` is written to the terminal and `original` put back when a signal ends the run.
void Install(int terminalFd, const termios& original, std::string_view leave);
void Uninstall();

// Readable whenever a noted signal arrived, until drained.
int WakeFd();
void DrainWake();
bool TakeResize();
bool TakeSuspend();
bool TakeContinue();

// Ends the run as the ending signal would, from ordinary code (the terminal hung up).
[[noreturn]] void EndAsSignal(int signal);

}  // namespace almanor::terminal_signals
