#pragma once
// The graphics screen as the kitty graphics protocol takes it: a 16-colour PNG of the
// 640x480 picture in its own palette, sent in chunks for the terminal to scale into the
// picture's cells. The PNG is written row by row from the planes, four bits a pixel: an
// RGB frame of the picture would take more memory than the whole picture costs here.

#include <string>
#include <string_view>

#include "platform/model/VgaPlanes.h"
#include "platform/terminal/PictureRenderer.h"

namespace almanor {

// Empty when libpng fails.
std::string PicturePng(const VgaPlanes& planes);
// The commands that show the PNG over the cells from the cursor on, leaving the cursor
// where it is and asking the terminal for no answer.
std::string KittyImage(std::string_view png, CanvasCells cells);

}  // namespace almanor
