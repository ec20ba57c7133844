#pragma once
// A frame of plain characters, so a printed copy of the screen holds no line drawing.

#include "platform/ConsoleKeyboard.h"

namespace almanor {

// "*" corners, "|" sides and "-" runs, in the colours in effect.
void PlainFrame(TextConsole& console, int left, int right, int top, int bottom);

}  // namespace almanor
