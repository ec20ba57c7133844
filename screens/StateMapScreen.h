#pragma once
// The state map screen and the picture file test.

#include <string_view>

#include "records/ProgramContext.h"

namespace almanor {

void ShowStateMap(ProgramContext& ctx);
// -1 when a regular file of that name is in the current directory, else 0.
int FileExists(ProgramContext& ctx, std::string_view name);

}  // namespace almanor
