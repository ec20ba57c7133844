#pragma once
// A screen image: a copy of the whole text screen.

#include <array>

#include "platform/ConsoleKeyboard.h"

namespace almanor {

// 25 rows of 80 cells, row after row, each cell laid out like text screen memory.
using ScreenImage = std::array<CellWord, ScreenRows * ScreenColumns>;

}  // namespace almanor
