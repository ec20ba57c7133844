/*
 * Feeds recorded output through a terminal replay and compares the screen before and after each
 * group of writes. From the two states it works out the cells that changed, the bytes a sparing
 * encoder would have spent on them and the bytes that went into images. The resulting figures, in
 * time order, are then gathered into bursts. Costs are counted as lengths only; no escape sequence
 * is built.
 */
#include "bench/OutputAnalysis.h"

#include <algorithm>

#include "platform/model/CodePage437.h"

namespace almanor::bench {

namespace {

using testing::ReplayCell;
using testing::TerminalReplay;

std::size_t Digits(int n) { return std::to_string(n).size(); }

bool Blank(const ReplayCell& cell) { return cell.character == U' '; }

bool SameLook(const ReplayCell& a, const ReplayCell& b) {
  // A blank shows no foreground, bold or blink, so a white space and a grey space on the same
  // background count as unchanged.
  if (Blank(a) && Blank(b)) return a.pen.background == b.pen.background && a.pen.reverse == b.pen.reverse;
  return a == b;
}

// The length of one colour parameter without its outer separators: index 200 takes 8 bytes
// (38;5;200), and the direct colour 255,128,0 takes 14.
std::size_t ColourBytes(const TerminalColour& colour) {
  switch (colour.kind) {
    case TerminalColour::Kind::Default: return 2;
    case TerminalColour::Kind::Indexed:
      return colour.index < 16 ? 2 : 5 + Digits(colour.index);
    case TerminalColour::Kind::Direct:
      return 5 + Digits(colour.rgb.red) + Digits(colour.rgb.green) + Digits(colour.rgb.blue) + 2;
  }
  return 0;
}

// ESC [ params m with only what differs (all of it when the pen is not known).
std::size_t SgrBytes(const Pen* from, const Pen& to, bool blank) {
  const Pen none{};
  const Pen& base = from ? *from : none;
  std::vector<std::size_t> params;
  // An unknown pen is first reset with the single digit 0, after which only differences from the
  // default pen need to be named.
  if (!from) params.push_back(1);
  if (!blank && to.foreground != base.foreground) params.push_back(ColourBytes(to.foreground));
  if (to.background != base.background) params.push_back(ColourBytes(to.background));
  if (!blank && to.bold != base.bold) params.push_back(to.bold ? 1 : 2);
  if (!blank && to.blink != base.blink) params.push_back(to.blink ? 1 : 2);
  if (to.reverse != base.reverse) params.push_back(to.reverse ? 1 : 2);
  if (params.empty()) return 0;
  // Three bytes for ESC, [ and m, plus a semicolon between parameters. Turning on bold and a red
  // foreground costs 3 + 1 + 1 + 2 = 7.
  std::size_t bytes = 3 + params.size() - 1;
  for (std::size_t p : params) bytes += p;
  return bytes;
}

std::size_t GlyphBytes(const ReplayCell& cell) {
  std::string utf8;
  AppendUtf8(utf8, cell.character);
  return utf8.size();
}

// Every changed cell written in order, from where the terminal's cursor and pen stand; to reach the next one, the cheaper of the shortest
// cursor move and rewriting the unchanged cells between; the pen changed only where the
// look needs it (a blank needs only its background).
std::size_t MinimalBytes(const TerminalReplay& before, const TerminalReplay& after, int& changed) {
  std::size_t bytes = 0;
  // From where the terminal's cursor and pen stand.
  int row = before.CursorRow() - 1, column = before.CursorColumn() - 1;
  // Empty means that the pen is not known, which makes the first cell written pay for a reset.
  std::optional<Pen> pen = before.CurrentPen();
  auto cellBytes = [&](const ReplayCell& cell, std::optional<Pen>& current) {
    Pen wanted = cell.pen;
    // A blank keeps the foreground, bold and blink of the current pen, so that these are still in
    // force for the next letter and are not paid for twice.
    if (Blank(cell) && current) {
      wanted = *current;
      wanted.background = cell.pen.background;
      wanted.reverse = cell.pen.reverse;
    }
    const std::size_t sgr = SgrBytes(current ? &*current : nullptr, wanted, Blank(cell));
    current = wanted;
    return sgr + GlyphBytes(cell);
  };
  for (int r = 1; r <= after.Rows(); ++r)
    for (int c = 1; c <= after.Columns(); ++c) {
      const ReplayCell& cell = after.At(r, c);
      if (SameLook(before.At(r, c), cell)) continue;
      ++changed;
      // Writing a glyph moves the cursor one column on, so a changed cell right after the last one
      // needs no move.
      if (row != r - 1 || column != c - 1) {
        std::size_t move = MoveBytes(row, column, r - 1, c - 1);
        // The rewrite is tried on a copy of the pen, which is adopted only if the rewrite wins.
        // From column 10 to 12 a move costs 4 bytes, but two letters in the current pen cost 2.
        if (row == r - 1 && column < c - 1) {
          std::optional<Pen> rewritten = pen;
          std::size_t gap = 0;
          for (int g = column + 1; g < c; ++g) gap += cellBytes(after.At(r, g), rewritten);
          if (gap < move) {
            move = gap;
            pen = rewritten;
          }
        }
        bytes += move;
      }
      bytes += cellBytes(cell, pen);
      row = r - 1;
      column = c;
    }
  const bool cursorMoved = before.CursorRow() != after.CursorRow() || before.CursorColumn() != after.CursorColumn();
  if (after.CursorVisible() && cursorMoved)
    bytes += MoveBytes(row, column, after.CursorRow() - 1, after.CursorColumn() - 1);
  if (after.CursorVisible() != before.CursorVisible()) bytes += 6;  // ESC [ ? 2 5 h/l
  return bytes;
}

std::size_t ImageBytes(const TerminalReplay& before, const TerminalReplay& after) {
  std::size_t bytes = 0;
  // The earlier state is a copy of the same terminal, so anything past its count arrived in this
  // change. The 4 added bytes are the two-byte opening and the two-byte end of the sequence.
  for (std::size_t i = before.DeviceControls().size(); i < after.DeviceControls().size(); ++i)
    bytes += after.DeviceControls()[i].size() + 4;
  for (std::size_t i = before.ProgramCommands().size(); i < after.ProgramCommands().size(); ++i)
    bytes += after.ProgramCommands()[i].size() + 4;
  return bytes;
}

}  // namespace

std::size_t MoveBytes(int fromRow, int fromColumn, int toRow, int toColumn) {
  // Counted from 0: to row 9, column 40 from another row takes 8 bytes (ESC [10;41H). Within a
  // row, column 10 to 12 takes 4, and a return to column 0 takes 1.
  std::size_t best = 4 + Digits(toRow + 1) + Digits(toColumn + 1);  // ESC [ r ; c H
  if (fromRow == toRow && fromRow >= 0) {
    best = std::min(best, 3 + Digits(toColumn + 1));  // ESC [ c G
    if (toColumn == 0) best = 1;                      // CR
    if (toColumn > fromColumn) best = std::min(best, 3 + Digits(toColumn - fromColumn));  // ESC [ n C
  }
  return best;
}

std::vector<WriteFigures> MeasureChanges(const std::vector<OutputWrite>& writes, std::int64_t join, int columns,
                                         int rows) {
  std::vector<WriteFigures> figures;
  TerminalReplay terminal(columns, rows);
  for (std::size_t i = 0; i < writes.size();) {
    // A full copy of the screen, since the replay changes in place and both states are needed
    // below.
    const TerminalReplay before = terminal;
    WriteFigures f;
    f.nanoseconds = writes[i].nanoseconds;
    // The first write is taken unconditionally, so the outer loop moves on even with a join of
    // zero. Each later write is compared with the one before it, not with the first: at a join of
    // 500 us, writes at 0, 400 and 800 us make one change.
    do {
      terminal.Feed(writes[i].bytes);
      f.bytes += writes[i].bytes.size();
      ++f.writes;
      ++i;
    } while (i < writes.size() && writes[i].nanoseconds - writes[i - 1].nanoseconds < join);
    f.imageBytes = ImageBytes(before, terminal);
    f.minimalBytes = MinimalBytes(before, terminal, f.changedCells);
    figures.push_back(f);
  }
  return figures;
}

std::vector<Burst> Bursts(const std::vector<WriteFigures>& figures, std::int64_t gap) {
  std::vector<Burst> bursts;
  for (std::size_t i = 0; i < figures.size(); ++i) {
    const WriteFigures& f = figures[i];
    // The empty test comes first and keeps i - 1 from being used at index 0. The new burst starts
    // with a count of zero because the lines below add this change to it.
    if (bursts.empty() || f.nanoseconds - figures[i - 1].nanoseconds >= gap) bursts.push_back({i, 0, 0, 0, 0, 0, 0, 0});
    Burst& b = bursts.back();
    ++b.count;
    b.writes += f.writes;
    b.nanoseconds = f.nanoseconds - figures[b.first].nanoseconds;
    b.bytes += f.bytes;
    b.imageBytes += f.imageBytes;
    b.minimalBytes += f.minimalBytes;
    b.changedCells += f.changedCells;
    // A change that altered no cell, such as one that carried only an image, has no minimal
    // encoding to divide by.
    if (f.minimalBytes > 0)
      b.worstRatio = std::max(b.worstRatio, double(f.bytes - f.imageBytes) / double(f.minimalBytes));
  }
  return bursts;
}

}  // namespace almanor::bench
