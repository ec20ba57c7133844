#pragma once
// Keeping whole screens in images, and the curtains over the blank image.

#include "records/ProgramContext.h"

namespace almanor {

void SaveWholeScreen(ProgramContext& ctx, ScreenImage& image);
// The same into a cache slot, which counts as saved from then on.
void SaveToSlot(ProgramContext& ctx, CacheSlot& slot);
// The black curtain parts to reveal the image.
void RevealImage(ProgramContext& ctx, const ScreenImage& image);
// The black curtain closes over the screen.
void CloseCurtain(ProgramContext& ctx);

}  // namespace almanor
