#pragma once
// The screens of the main menu's first three entries.

#include "records/ProgramContext.h"

namespace almanor {

void StateInformationScreen(ProgramContext& ctx);
void NamesListScreen(ProgramContext& ctx);
void StatehoodListScreen(ProgramContext& ctx);
// The fifty abbreviation and name entries in three columns from the start row.
void StateNameGrid(ProgramContext& ctx, int startRow);

}  // namespace almanor
