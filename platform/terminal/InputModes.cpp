/*
 * Changes only a copy of the given modes; the caller must apply the result.
 */
#include "platform/terminal/InputModes.h"

#include <unistd.h>

namespace almanor {

termios ProgramInputModes(const termios& modes) {
  termios program = modes;
  program.c_iflag &= ~static_cast<tcflag_t>(IXON | IXOFF);
  program.c_cc[VQUIT] = _POSIX_VDISABLE;
  return program;
}

}  // namespace almanor
