#include "screens/InformationScreens.h"

#include "shell/ScreenKit.h"

namespace almanor {

// Placeholders until the information screens are built: each shows the frame and returns.
void StateInformationScreen(ProgramContext& ctx) { ScreenFrame(ctx); }
void NamesListScreen(ProgramContext& ctx) { ScreenFrame(ctx); }
void StatehoodListScreen(ProgramContext& ctx) { ScreenFrame(ctx); }

}  // namespace almanor
