#pragma once
// Where someone reading the screen should be while the program waits with its cursor
// hidden: at the question it waits to have answered, else at the highlighted entry. A
// screen reader or braille display follows a terminal's cursor to it; a page can mark it.

#include <optional>

#include "platform/model/TextScreenModel.h"

namespace almanor {

// The first character of the lowest row asking a question (a row holding '?'), else the
// first cell of the highest run in reverse video (black on light grey, the highlight), else
// nothing. Row and column from 1.
std::optional<CursorPosition> ReadingFocus(const TextScreenModel::Cells& cells);

}  // namespace almanor
