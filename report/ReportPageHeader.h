#pragma once
// The head of each report page: the title block on the first, the page number, the
// column headings.

#include "records/ProgramContext.h"

namespace almanor {

// stateCounter 0 starts the first page; any other value ends the page before.
void ReportPageHeader(ProgramContext& ctx, int stateCounter);

}  // namespace almanor
