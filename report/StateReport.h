#pragma once
// The printed fifty-state report.

#include "records/ProgramContext.h"

namespace almanor {

void StateReport(ProgramContext& ctx);
void ReportPageHeader(ProgramContext& ctx, int stateCounter);

}  // namespace almanor
