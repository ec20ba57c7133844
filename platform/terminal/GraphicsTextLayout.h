#pragma once
// The characters the program drew as text on the graphics screen, laid onto the terminal's
// cells over a symbols picture: each run of them whole, in its order, on a row of its own.

#include <vector>

#include "platform/model/VgaPlanes.h"
#include "platform/terminal/PictureRenderer.h"

namespace almanor {

struct TextRun {
  int row = 0, column = 0;
  std::vector<GraphicsTextCell> cells;
  bool operator==(const TextRun&) const = default;
};

// Runs of adjacent characters of the graphics text grid, row by row (from 1).
std::vector<TextRun> GraphicsTextRuns(const VgaPlanes& planes);

// The runs moved to the terminal cells (from 0) where they stand when the graphics screen
// fills `canvas` cells from the top-left: each at the cell under its first character,
// pushed down past the row before it and right past the run before it, kept within the
// terminal, and cut only when wider than the terminal.
std::vector<TextRun> PlaceTextRuns(std::vector<TextRun> runs, CanvasCells canvas, int columns, int rows);

}  // namespace almanor
