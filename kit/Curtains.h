#pragma once
// The curtain transitions: a curtain image closing over the screen from both sides, and
// parting from the middle to reveal a target image.

#include "records/ProgramContext.h"

namespace almanor {

void CurtainClose(ProgramContext& ctx, const ScreenImage& image, int startIndex);
void CurtainOpen(ProgramContext& ctx, const ScreenImage& curtain, int curtainIndex,
                 const ScreenImage& target, int targetIndex);

}  // namespace almanor
