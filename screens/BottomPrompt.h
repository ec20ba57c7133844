#pragma once
// The closing prompt of every information screen.

#include "records/ProgramContext.h"

namespace almanor {

enum class PromptForm { Plain, List, Picture };

void BottomPrompt(ProgramContext& ctx, PromptForm form, bool keepBody);

}  // namespace almanor
