/*
 * Shows the list of state names, drawing it on the first visit and revealing the saved image on
 * later ones, then asks the closing question.
 */
#include "screens/NamesListScreen.h"

#include "kit/ScreenKit.h"
#include "kit/ScreenSlots.h"
#include "kit/Timing.h"
#include "screens/BottomPrompt.h"
#include "screens/StateNameGrid.h"

namespace almanor {

namespace {
constexpr int GridRow = 6;
}  // namespace

void NamesListScreen(ProgramContext& ctx) {
  CacheSlot& slot = ctx.screenCache.namesListSlot;
  if (slot.saved) {
    RevealImage(ctx, slot.image);
  } else {
    ScreenFrame(ctx);
    StateNameGrid(ctx, GridRow);
    // Saved before BottomPrompt writes its question, which therefore stays out of the image.
    SaveToSlot(ctx, slot);
  }
  BottomPrompt(ctx, PromptForm::List, false);
  CloseCurtain(ctx);
  TickWait(ctx.platform.clock, 3);
}

}  // namespace almanor
