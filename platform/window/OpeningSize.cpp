/*
 * Fits a 4:3 area into the usable desktop, raises it to the minimum, then cuts it to the screen:
 * the last step wins, so a 320x240 screen gets 320x240, not 640x480.
 */
#include "platform/window/OpeningSize.h"

#include "platform/model/ScreenArea.h"

namespace almanor {

namespace {

WindowSize FourByThree(WindowSize within) {
  const PixelRect area = ScreenArea(within.width, within.height);
  return {area.width, area.height};
}
}  // namespace

WindowSize OpeningSize(WindowSize usable, WindowSize screen) {
  WindowSize size = FourByThree(usable);
  if (size.width < SmallestOpening.width) size = SmallestOpening;
  // Both are 4:3: the narrower is the smaller.
  if (const WindowSize largest = FourByThree(screen); largest.width < size.width) size = largest;
  return size;
}

}  // namespace almanor
