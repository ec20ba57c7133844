#pragma once
// The lines that end every printed copy of a screen.

#include "records/ProgramContext.h"

namespace almanor {

// The program's title, maker and notice, centred, then a form feed.
void PrintedFooter(ProgramContext& ctx);

}  // namespace almanor
