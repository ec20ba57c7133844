#pragma once
// Closing every open file and the printer channel.

#include "records/ProgramContext.h"

namespace almanor {

void CloseAllFiles(ProgramContext& ctx);

}  // namespace almanor
