#pragma once
// The printer channel's state: whether it is open and the characters on the current line.

namespace almanor {

struct PrinterChannelState {
  bool open = false;
  int column = 0;  // characters on the current printed line
};

}  // namespace almanor
