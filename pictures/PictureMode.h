#pragma once
// Entering and leaving the 640x480 picture mode.

#include "records/ProgramContext.h"

namespace almanor {

// keepMemory false clears the screen.
void SetPictureMode(ProgramContext& ctx, bool keepMemory);
void ClearGraphicsScreen(ProgramContext& ctx);
void RestoreTextMode(ProgramContext& ctx, bool keepMemory);

}  // namespace almanor
