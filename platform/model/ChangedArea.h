#pragma once
// Where two frames differ, so that a display redraws only that: the smallest rectangle
// holding every pixel that changed.

#include "platform/model/ScreenArea.h"
#include "platform/model/VgaFrame.h"

namespace almanor {

// Nothing when the frames are equal; the whole of `after` when their sizes differ.
PixelRect ChangedArea(const Frame& before, const Frame& after);

}  // namespace almanor
