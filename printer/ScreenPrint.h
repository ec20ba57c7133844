#pragma once
// Copying the text screen to the printer.

#include "records/ProgramContext.h"

namespace almanor {

// Rows 1 to 24 with the header frame made plain, then the footer; nothing when the printer
// is not ready.
void ScreenPrint(ProgramContext& ctx);

}  // namespace almanor
