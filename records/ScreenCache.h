#pragma once
// The screen cache: the blank curtain image, the list screens kept after their first
// display, and the information screen kept while a map shows.

#include "records/ScreenImage.h"

namespace almanor {

struct CacheSlot {
  ScreenImage image{};
  bool saved = false;  // set once, never cleared during the run
};

struct ScreenCache {
  ScreenImage blankImage{};  // every cell 0, never written
  CacheSlot namesListSlot;
  CacheSlot statehoodListSlot;
  CacheSlot infoListSlot;
  ScreenImage mapReturnImage{};
};

}  // namespace almanor
