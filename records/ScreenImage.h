#pragma once
// Screen images and the screen cache.

#include <array>
#include <cstdint>

#include "platform/ConsoleKeyboard.h"

namespace almanor {

// 25 rows of 80 cells, row after row, each cell laid out like text screen memory.
using ScreenImage = std::array<CellWord, ScreenRows * ScreenColumns>;

struct CacheSlot {
  ScreenImage image{};
  std::int16_t savedFlag = 0;  // 7 once saved; any positive value means saved
  bool Saved() const { return savedFlag > 0; }
  void MarkSaved() { savedFlag = 7; }
};

struct ScreenCache {
  ScreenImage blankImage{};  // every cell 0, never written
  CacheSlot namesListSlot;
  CacheSlot statehoodListSlot;
  CacheSlot infoListSlot;
  ScreenImage mapReturnImage{};
};

}  // namespace almanor
