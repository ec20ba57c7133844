#pragma once
// The screens of the main menu's first three entries.

#include <cstdint>

#include "shell/ProgramContext.h"

namespace almanor {

void StateInformationScreen(ProgramContext& ctx);
void NamesListScreen(ProgramContext& ctx);
void StatehoodListScreen(ProgramContext& ctx);
void StateNameGrid(ProgramContext& ctx, int startRow);

}  // namespace almanor
