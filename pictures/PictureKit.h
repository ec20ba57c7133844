#pragma once
// The picture kit: opens a PCX picture, decodes it into the display's bit planes, enters
// and leaves the picture mode and writes text on the graphics screen.

#include <cstdint>
#include <string_view>

#include "pictures/PCXHEADR.h"
#include "records/ProgramContext.h"

namespace almanor {

constexpr int KitTrue = -1;
constexpr int KitFalse = 0;

// -1 when the picture is open at its first data byte and the header is in the buffer.
int OpenPicture(ProgramContext& ctx, std::string_view fileName, HeaderBuffer& header);
// Draws the open picture from the screen's top-left corner and closes its file.
void DrawPicture(ProgramContext& ctx);
// Closes the open picture without drawing it.
void ClosePicture(ProgramContext& ctx);

// keep = 0 clears the screen.
void SetPictureMode(ProgramContext& ctx, int keep);
void ClearGraphicsScreen(ProgramContext& ctx);
void RestoreTextMode(ProgramContext& ctx, int keep);
// Row and column are 1-based cells; the low byte of colours is the foreground, the high
// byte the background (low 4 bits of each).
void DrawGraphicsText(ProgramContext& ctx, std::int16_t row, std::int16_t column, std::string_view text,
                      std::uint16_t colours);

}  // namespace almanor
