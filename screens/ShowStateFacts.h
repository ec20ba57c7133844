#pragma once
// The facts of a state on rows 6 to 20 of the state information screen.

#include "platform/ConsoleKeyboard.h"
#include "records/StateFacts.h"

namespace almanor {

void ShowStateFacts(TextConsole& console, const StateFacts& facts);

}  // namespace almanor
