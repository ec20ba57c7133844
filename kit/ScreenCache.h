#pragma once
// Block copies between the screen and screen images, and the curtain transitions.

#include "records/ProgramContext.h"
#include "records/ScreenImage.h"

namespace almanor {

void PutBlock(ProgramContext& ctx, int top, int left, int bottom, int right, int bufferWidth,
              const ScreenImage& image, int startIndex);
void GetBlock(ProgramContext& ctx, int top, int left, int bottom, int right, ScreenImage& image,
              int startIndex);
void CurtainClose(ProgramContext& ctx, const ScreenImage& image, int startIndex);
void CurtainOpen(ProgramContext& ctx, const ScreenImage& curtain, int curtainIndex,
                 const ScreenImage& target, int targetIndex);

}  // namespace almanor
