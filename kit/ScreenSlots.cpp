/*
 * Stores whole screens in images and runs the curtain transitions with the shared blank image as
 * the curtain; whatever ctx.screenCache.blankImage holds is what slides.
 */
#include "kit/ScreenSlots.h"

#include "kit/BlockCopy.h"
#include "kit/Curtains.h"

namespace almanor {

void SaveWholeScreen(ProgramContext& ctx, ScreenImage& image) {
  GetBlock(ctx, 1, 1, ScreenRows, ScreenColumns, image, 0);
}

void SaveToSlot(ProgramContext& ctx, CacheSlot& slot) {
  SaveWholeScreen(ctx, slot.image);
  // Set after the copy, so the flag never precedes the image.
  slot.saved = true;
}

void RevealImage(ProgramContext& ctx, const ScreenImage& image) {
  CurtainOpen(ctx, ctx.screenCache.blankImage, 0, image, 0);
}

void CloseCurtain(ProgramContext& ctx) { CurtainClose(ctx, ctx.screenCache.blankImage, 0); }

}  // namespace almanor
