#pragma once
// " CAP " and " NUM " on the status row while Caps Lock and Num Lock are on.

#include "platform/ConsoleKeyboard.h"

namespace almanor {

// Leaves the cursor where it was and the colours at the normal ones.
void LockIndicators(TextConsole& console, Keyboard& keyboard);

}  // namespace almanor
