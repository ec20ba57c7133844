/*
 * Gathers the graphics screen's text into runs and places them on terminal cells. PlaceTextRuns
 * sorts the runs, maps their distinct grid rows to terminal rows together, then walks the runs in
 * step with that list, tracking where the last run on the row ended.
 */
#include "platform/terminal/GraphicsTextLayout.h"

#include <algorithm>

namespace almanor {

namespace {

constexpr int CellWidth = GraphicsWidth / GraphicsTextColumns;
constexpr int CellHeight = GraphicsHeight / GraphicsTextRows;

// The canvas row under the middle of a grid row.
int CanvasRow(int gridRow, CanvasCells canvas) {
  return ((gridRow - 1) * CellHeight + CellHeight / 2) * canvas.rows / GraphicsHeight;
}

int CanvasColumn(int gridColumn, CanvasCells canvas) {
  return (gridColumn - 1) * CellWidth * canvas.columns / GraphicsWidth;
}

// A terminal row for each grid row that has text, in order and all different.
std::vector<int> PlacedRows(const std::vector<int>& gridRows, CanvasCells canvas, int rows) {
  std::vector<int> placed(gridRows.size());
  int previous = -1;
  for (std::size_t i = 0; i < gridRows.size(); ++i)
    previous = placed[i] = std::max(CanvasRow(gridRows[i], canvas), previous + 1);
  // The first pass may run past the bottom, so this one pushes rows back up from the last. With 25
  // rows, 23, 24, 25, 26 become 21, 22, 23, 24. When there are more text rows than terminal rows,
  // the first ones go negative and PlaceTextRuns skips their runs.
  int next = rows;
  for (std::size_t i = gridRows.size(); i-- > 0;) next = placed[i] = std::min(placed[i], next - 1);
  return placed;
}

}  // namespace

std::vector<TextRun> GraphicsTextRuns(const VgaPlanes& planes) {
  std::vector<TextRun> runs;
  for (int row = 1; row <= GraphicsTextRows; ++row)
    for (int column = 1; column <= GraphicsTextColumns; ++column) {
      const std::optional<GraphicsTextCell> cell = planes.TextAt(row, column);
      if (!cell) continue;
      // A run of 3 cells from column 5 accepts only column 8 of the same row.
      const bool joins = !runs.empty() && runs.back().row == row &&
                         runs.back().column + static_cast<int>(runs.back().cells.size()) == column;
      if (!joins) runs.push_back({row, column, {}});
      runs.back().cells.push_back(*cell);
    }
  return runs;
}

std::vector<TextRun> PlaceTextRuns(std::vector<TextRun> runs, CanvasCells canvas, int columns, int rows) {
  std::sort(runs.begin(), runs.end(),
            [](const TextRun& a, const TextRun& b) { return a.row != b.row ? a.row < b.row : a.column < b.column; });
  std::vector<int> gridRows;
  for (const TextRun& run : runs)
    if (gridRows.empty() || gridRows.back() != run.row) gridRows.push_back(run.row);
  const std::vector<int> placedRows = PlacedRows(gridRows, canvas, rows);

  std::vector<TextRun> placed;
  std::size_t rowIndex = 0;
  int end = 0;
  for (TextRun& run : runs) {
    // One step is enough, as gridRows holds each row of the sorted runs once, in the same order.
    if (gridRows[rowIndex] != run.row) {
      ++rowIndex;
      end = 0;
    }
    const int row = placedRows[rowIndex];
    if (row < 0 || columns < 1) continue;
    const int width = std::min(static_cast<int>(run.cells.size()), columns);
    int column = std::max(CanvasColumn(run.column, canvas), end);
    // Width is at most columns, so this cannot go negative: on 80 columns, a run of 10 at 75 moves
    // to 70.
    column = std::min(column, columns - width);
    run.cells.resize(static_cast<std::size_t>(width));
    end = column + width;
    placed.push_back({row, column, std::move(run.cells)});
  }
  return placed;
}

}  // namespace almanor
