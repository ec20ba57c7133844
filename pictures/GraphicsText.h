#pragma once
// Text on the graphics screen, in the display's own font.

#include <cstdint>
#include <string_view>

#include "records/ProgramContext.h"

namespace almanor {

// Row and column are 1-based cells; the low byte of colours is the foreground, the high
// byte the background (low 4 bits of each). Cells run on from the end of a row.
void DrawGraphicsText(ProgramContext& ctx, std::int16_t row, std::int16_t column, std::string_view text,
                      std::uint16_t colours);

}  // namespace almanor
