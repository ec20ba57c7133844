#pragma once
// What the printer channel counts: the characters on the current printed line.

namespace almanor {

struct PrinterChannelState {
  int column = 0;
};

}  // namespace almanor
