#pragma once
// The fifty abbreviation and name entries in three columns.

#include "records/ProgramContext.h"

namespace almanor {

void StateNameGrid(ProgramContext& ctx, int startRow);

}  // namespace almanor
