#pragma once
// Block copies between the text screen and screen images.

#include "records/ProgramContext.h"

namespace almanor {

// Copies the image's cells from startIndex, rows taken bufferWidth cells apart, to the
// screen rectangle.
void PutBlock(ProgramContext& ctx, int top, int left, int bottom, int right, int bufferWidth,
              const ScreenImage& image, int startIndex);
// Copies the screen rectangle into the image, packed, from startIndex.
void GetBlock(ProgramContext& ctx, int top, int left, int bottom, int right, ScreenImage& image,
              int startIndex);

}  // namespace almanor
