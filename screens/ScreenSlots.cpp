/*
 * Keeps copies of the whole text screen and shows them again through the curtain. Both curtain
 * calls dereference blankImage, so it must be allocated before either runs.
 */
#include "screens/ScreenSlots.h"

#include "shell/ScreenCache.h"

namespace almanor {

namespace {
constexpr std::int16_t SavedFlag = 7;
}  // namespace

void SaveWholeScreen(ProgramContext& ctx, std::unique_ptr<ScreenImage>& image) {
  // Allocated on the first save; later saves overwrite the same image.
  if (!image) image = std::make_unique<ScreenImage>();
  GetBlock(ctx, 1, 1, ScreenRows, ScreenColumns, *image, 0);
}

void SaveToSlot(ProgramContext& ctx, CacheSlot& slot) {
  SaveWholeScreen(ctx, slot.image);
  slot.savedFlag = SavedFlag;
}

void RevealImage(ProgramContext& ctx, const ScreenImage& image) {
  CurtainOpen(ctx, *ctx.screenCache.blankImage, 0, image, 0);
}

void CloseCurtain(ProgramContext& ctx) { CurtainClose(ctx, *ctx.screenCache.blankImage, 0); }

}  // namespace almanor
