#pragma once
// Turns changes of terminal cells into the bytes that make them: the shortest cursor move
// to each changed cell (or rewriting a few unchanged cells where that is shorter), and
// only the rendition parameters that change. It remembers where the terminal's cursor,
// pen and character set stand after what it wrote.

#include <optional>
#include <string>
#include <vector>

#include "platform/terminal/TerminalCapabilities.h"
#include "platform/terminal/TerminalCells.h"

namespace almanor {

// What the terminal shows in each cell of a grid, where that is known.
using ShownCells = std::vector<std::optional<TerminalCell>>;

class CellEncoder {
 public:
  CellEncoder(const TerminalCapabilities& capabilities, int terminalColumns);

  void SetTerminalColumns(int columns) { terminalColumns_ = columns; }
  // The terminal's cursor, pen and character set are no longer known.
  void Forget() { state_ = {}; }

  // Appends what turns the cells `shown` into `wanted` (same size), and records it.
  void Update(std::string& out, ShownCells& shown, const CellGrid& wanted);
  // Appends one cell written at row, column (from 0).
  void Put(std::string& out, int row, int column, const TerminalCell& cell);
  void MoveTo(std::string& out, int row, int column);
  // The pen to draw with; a clear fills with its background.
  void SetPen(std::string& out, const Pen& pen);
  // Back to the terminal's own rendition and character set.
  void Reset(std::string& out);
  // The cursor stands at row, column after the caller wrote something that put it there.
  void CursorAt(int row, int column);

 private:
  struct Position {
    int row = 0, column = 0;
    bool operator==(const Position&) const = default;
  };
  struct State {
    std::optional<Pen> pen;
    std::optional<Position> cursor;
    std::optional<bool> lineDrawing;
  };

  std::string Move(const State& state, Position to) const;
  std::string PenChange(const State& state, const Pen& to) const;
  void Encode(std::string& out, State& state, Position at, const TerminalCell& cell) const;
  std::string Character(State& state, const Glyph& glyph) const;
  void UpdateRow(std::string& out, ShownCells& shown, const CellGrid& wanted, int row);

  const TerminalCapabilities& capabilities_;
  int terminalColumns_;
  State state_;
};

}  // namespace almanor
