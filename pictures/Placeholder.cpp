// Stand-ins that let the tree link while the picture kit is written; removed with it.
#include "pictures/StateMapScreen.h"

namespace almanor {
void ShowStateMap(ProgramContext&) {}
int FileExists(ProgramContext&, std::string_view) { return 0; }
}  // namespace almanor
