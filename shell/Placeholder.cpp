// Stand-in that lets the tree link while the bottom prompt is written; removed with it.
#include "shell/BottomPrompt.h"

namespace almanor {
void BottomPrompt(ProgramContext&, PromptForm, bool) {}
}  // namespace almanor
