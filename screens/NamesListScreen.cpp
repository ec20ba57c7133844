#include "screens/InformationScreens.h"
#include "kit/ScreenSlots.h"
#include "screens/BottomPrompt.h"
#include "kit/ScreenKit.h"
#include "kit/Timing.h"

namespace almanor {

namespace {
constexpr int GridRow = 6;
}  // namespace

void NamesListScreen(ProgramContext& ctx) {
  CacheSlot& slot = ctx.screenCache.namesListSlot;
  if (slot.Saved()) {
    RevealImage(ctx, slot.image);
  } else {
    ScreenFrame(ctx);
    StateNameGrid(ctx, GridRow);
    SaveToSlot(ctx, slot);
  }
  BottomPrompt(ctx, PromptForm::List, false);
  CloseCurtain(ctx);
  TickWait(ctx, 3);
}

}  // namespace almanor
