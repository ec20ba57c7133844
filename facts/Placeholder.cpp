// Stand-ins that let the tree link while the fact base is written; removed with it.
#include "facts/StateLoader.h"

namespace almanor {
void StateLoader(ProgramContext&, std::int16_t) {}
void AdmissionSearch(ProgramContext&, std::int16_t) {}
}  // namespace almanor
