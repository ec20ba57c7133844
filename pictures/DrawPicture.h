#pragma once
// Decoding the open picture into the display's bit planes.

#include "records/ProgramContext.h"

namespace almanor {

// Draws the open picture from the screen's top-left corner and closes its file.
void DrawPicture(ProgramContext& ctx);

}  // namespace almanor
