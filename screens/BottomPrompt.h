#pragma once
// The closing prompt of every information screen.

#include "kit/KeyPrompt.h"
#include "records/ProgramContext.h"

namespace almanor {

enum class PromptForm { Plain, List, Picture };

// Asks, prints the screen on Y, and answers the key (also left in KeyCode until a printer
// prompt asks again). keepBody false blanks rows 5 to 24 after the answer.
Answer BottomPrompt(ProgramContext& ctx, PromptForm form, bool keepBody);

}  // namespace almanor
