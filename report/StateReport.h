#pragma once
// The printed fifty-state report.

#include "records/ProgramContext.h"

namespace almanor {

// The fourth menu entry: the two-page report on the printer, when it is ready.
void StateReport(ProgramContext& ctx);

}  // namespace almanor
