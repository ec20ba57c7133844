#pragma once
// The drawing operations every text screen is built from.

#include <cstdint>
#include <string_view>

#include "records/ProgramContext.h"

namespace almanor {

void ScreenFrame(ProgramContext& ctx);
// Column at which a text of this length starts when centred (halves to the even column).
int CentredColumn(std::string_view text);
// Prints the text centred on the row when the row is above 0; returns the column.
int CentredLine(ProgramContext& ctx, int row, std::string_view text);
void ClearRow(ProgramContext& ctx, int row);
void ClearPromptRow(ProgramContext& ctx);
void ClearBody(ProgramContext& ctx);
void DrawBox(ProgramContext& ctx, int top, int left, int bottom, int right, int style, int attribute);
// Attribute 255 keeps the attributes already on the screen.
void DirectWrite(ProgramContext& ctx, std::string_view text, std::uint8_t attribute);

}  // namespace almanor
