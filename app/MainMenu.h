#pragma once
// The hub of the program: the menu of six entries and what each starts.

#include "records/ProgramContext.h"

namespace almanor {

// Answers the exit status once the closing screen has run.
int MainMenu(ProgramContext& ctx);

}  // namespace almanor
