#pragma once
// What the screen shows, as lines of text for assistive technology: the text screen's 25
// rows, or on the picture screen the captions the program wrote on it.

#include <string>
#include <vector>

#include "platform/model/TextScreenModel.h"
#include "platform/model/VgaPlanes.h"

namespace almanor {

// UTF-8, code page 437 shown as Unicode, trailing blanks dropped.
using ScreenLines = std::vector<std::string>;

ScreenLines TextScreenLines(const TextScreenModel& screen);
// The rows of the graphics text grid that hold characters, each from its first column.
ScreenLines PictureCaptionLines(const VgaPlanes& planes);

}  // namespace almanor
