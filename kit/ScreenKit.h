#pragma once
// The drawing operations every text screen is built from.

#include <cstdint>
#include <string_view>

#include "records/ProgramContext.h"

namespace almanor {

// A DirectWrite or DrawBox attribute that keeps the attributes already on the screen.
constexpr std::uint8_t KeepAttributes = 255;

// Clears the screen and draws the header box, the title and the maker line.
void ScreenFrame(ProgramContext& ctx);
// Column at which a text of this length starts when centred (halves to the even column).
int CentredColumn(std::string_view text);
// Prints the text centred on the row when the row is above 0; returns the column.
int CentredLine(TextConsole& console, int row, std::string_view text);
void ClearRow(TextConsole& console, int row);
void ClearPromptRow(TextConsole& console);
// Rows 5 to 24.
void ClearBody(TextConsole& console);
// Styles 1-4 are the single, double and mixed line frames; any other style is the
// character drawn all round.
void DrawBox(TextConsole& console, int top, int left, int bottom, int right, int style,
             std::uint8_t attribute);
// Writes the text into the cells from the cursor on, without moving it.
void DirectWrite(TextConsole& console, std::string_view text, std::uint8_t attribute);

}  // namespace almanor
