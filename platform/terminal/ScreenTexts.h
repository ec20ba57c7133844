#pragma once
// Texts the terminal shows beside the program's own screen.

#include <string>

#include "platform/model/TextScreenModel.h"

namespace almanor {

// The one line shown while the terminal is too small for the screen.
std::string SizeNotice(int columns, int rows, bool utf8);

// Rows 1 to rowCount of the cells as lines of text with colour sequences, each ending in
// CR LF, for showing the final screen again after the terminal's alternate screen is gone.
std::string PrintBack(const TextScreenModel::Cells& cells, int rowCount, bool utf8,
                      bool sixteenColours);

}  // namespace almanor
