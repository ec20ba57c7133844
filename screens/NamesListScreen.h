#pragma once
// The second menu entry: the fifty states' names and abbreviations in three columns.

#include "records/ProgramContext.h"

namespace almanor {

void NamesListScreen(ProgramContext& ctx);

}  // namespace almanor
