#include "report/StateReport.h"

#include "shell/ScreenKit.h"

namespace almanor {

// Placeholder until the report is built: shows the frame and returns.
void StateReport(ProgramContext& ctx) { ScreenFrame(ctx); }

}  // namespace almanor
