#pragma once
// Where two frames differ, read from their pixels alone: what a display's drawing of a
// change is checked against.

#include "platform/model/ScreenArea.h"
#include "platform/model/VgaFrame.h"

namespace almanor::testing {

// Nothing when the frames are equal; the whole of `after` when their sizes differ.
PixelRect ChangedArea(const Frame& before, const Frame& after);

}  // namespace almanor::testing
