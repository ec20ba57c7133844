#pragma once
// What a program's terminal output comes to, write by write: the cells each write changed,
// the bytes a minimal encoding of those changes would take, the images it carried, and
// the writes grouped into bursts such as the steps of one curtain.

#include <cstdint>
#include <string>
#include <vector>

#include "tests/support/TerminalReplay.h"

namespace almanor::bench {

// One write of the program (or one read of the terminal, where writes are not known).
struct OutputWrite {
  std::int64_t nanoseconds;
  std::string bytes;
};

// One screen change: the writes that came together (within `join` of each other).
struct WriteFigures {
  std::int64_t nanoseconds = 0;  // of its first write
  int writes = 0;
  std::size_t bytes = 0;
  std::size_t imageBytes = 0;  // sixel device control strings and kitty commands
  int changedCells = 0;
  std::size_t minimalBytes = 0;  // of the changed cells and the cursor
};

// Replays the writes in order on a terminal of the size and measures each change.
std::vector<WriteFigures> MeasureChanges(const std::vector<OutputWrite>& writes, std::int64_t join, int columns,
                                         int rows);

struct Burst {
  std::size_t first = 0, count = 0;  // indices into the figures
  int writes = 0;
  std::int64_t nanoseconds = 0;      // from its first write to its last
  std::size_t bytes = 0, imageBytes = 0, minimalBytes = 0;
  int changedCells = 0;
  double worstRatio = 0;  // of one change's text bytes to its minimal encoding
};

// Runs of changes each less than `gap` after the one before.
std::vector<Burst> Bursts(const std::vector<WriteFigures>& figures, std::int64_t gap);

// The bytes of the shortest move from one cell to another (from 0) by absolute or
// relative addressing; a negative `fromRow` means the cursor is not known.
std::size_t MoveBytes(int fromRow, int fromColumn, int toRow, int toColumn);

}  // namespace almanor::bench
