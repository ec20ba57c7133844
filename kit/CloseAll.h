#pragma once

#include "records/ProgramContext.h"

namespace almanor {

// Closes every open file and the printer channel.
void CloseAllFiles(ProgramContext& ctx);

}  // namespace almanor
