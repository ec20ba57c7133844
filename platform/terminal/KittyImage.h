#pragma once
// The graphics screen as the kitty graphics protocol takes it, sent in chunks: at the
// picture's own 640x480 as a 16-colour PNG in its palette (four bits a pixel, written row
// by row from the planes), or scaled by area to the pixels of the cells it covers as an
// RGB PNG, so that the terminal shows it as it is and drops no pixel of the captions. The
// scaled picture is made a band of rows at a time: a whole frame of it could take more
// memory than the rest of the program.

#include <string>
#include <string_view>

#include "platform/model/VgaPlanes.h"
#include "platform/terminal/PictureRenderer.h"

namespace almanor {

// Empty when libpng fails.
std::string PicturePng(const VgaPlanes& planes);
std::string ScaledPicturePng(const VgaPlanes& planes, int width, int height);
// The commands that show the PNG over the cells from the cursor on, leaving the cursor
// where it is and asking the terminal for no answer.
std::string KittyImage(std::string_view png, CanvasCells cells);

}  // namespace almanor
