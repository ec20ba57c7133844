/*
 * Turns wanted cells into terminal output, sending only what differs from what is already shown.
 * state_ mirrors the terminal's cursor, pen and character set, with an empty optional for what is
 * not known, and the moves and pen changes are worked out against it. Update compares a whole
 * grid, while Put, MoveTo and SetPen act directly. Output has to reach the terminal complete and
 * in order, or the mirror no longer matches it.
 */
#include "platform/terminal/CellEncoder.h"

#include "platform/model/CodePage437.h"

namespace almanor {

namespace {

// A move costs at most this many bytes, so rewriting a longer gap never pays.
constexpr int LongestGapWorthRewriting = 8;

void AppendColour(std::string& params, const TerminalColour& colour, bool background) {
  if (!params.empty()) params += ';';
  // Foreground codes start at 30 and background codes at 40. As foreground, index 3 gives 33 and
  // index 12 gives 30 + 60 + 12 - 8 = 94; index 200 as background gives 48;5;200.
  const int base = background ? 40 : 30;
  switch (colour.kind) {
    case TerminalColour::Kind::Default: params += std::to_string(base + 9); return;
    case TerminalColour::Kind::Indexed:
      if (colour.index < 8) params += std::to_string(base + colour.index);
      else if (colour.index < 16) params += std::to_string(base + 60 + colour.index - 8);
      else params += std::to_string(base + 8) + ";5;" + std::to_string(colour.index);
      return;
    case TerminalColour::Kind::Direct:
      params += std::to_string(base + 8) + ";2;" + std::to_string(colour.rgb.red) + ';' +
                std::to_string(colour.rgb.green) + ';' + std::to_string(colour.rgb.blue);
      return;
  }
}

void AppendFlag(std::string& params, const char* code) {
  if (!params.empty()) params += ';';
  params += code;
}

// A blank shows nothing of the pen but its background: it keeps the rest of the pen.
Pen PenFor(const TerminalCell& cell, const std::optional<Pen>& current) {
  if (!IsBlank(cell)) return cell.pen;
  Pen pen = current.value_or(Pen{});
  pen.background = cell.pen.background;
  pen.reverse = cell.pen.reverse;
  return pen;
}

}  // namespace

CellEncoder::CellEncoder(const TerminalCapabilities& capabilities, int terminalColumns)
    : capabilities_(capabilities), terminalColumns_(terminalColumns) {}

// Starts from the absolute address and lets a relative move replace it only when strictly shorter.
// With the cursor unknown, the absolute address is the only candidate. An empty candidate is
// passed over, so it cannot win by its length. The state is left for the caller to update.
std::string CellEncoder::Move(const State& state, Position to) const {
  if (state.cursor == to) return {};
  std::string best = Parameterised(capabilities_.cursorAddress, to.row, to.column);
  auto consider = [&best](std::string candidate) {
    if (!candidate.empty() && (best.empty() || candidate.size() < best.size())) best = std::move(candidate);
  };
  if (state.cursor && state.cursor->row == to.row) {
    if (to.column == 0) consider(capabilities_.carriageReturn);
    consider(Parameterised(capabilities_.columnAddress, to.column));
    if (to.column > state.cursor->column)
      consider(Parameterised(capabilities_.cursorRight, to.column - state.cursor->column));
  } else if (state.cursor && state.cursor->column == to.column) {
    consider(Parameterised(capabilities_.rowAddress, to.row));
  }
  return best;
}

std::string CellEncoder::PenChange(const State& state, const Pen& to) const {
  if (state.pen == to) return {};
  // Bold, blink and reverse are switched off only by a full reset, which clears the colours as
  // well. The comparison then starts from a default pen, so that whatever must stay is sent again:
  // going from bold and reverse to reverse alone starts with 0;7.
  const bool reset = !state.pen || (state.pen->bold && !to.bold) || (state.pen->blink && !to.blink) ||
                     (state.pen->reverse && !to.reverse);
  const Pen from = reset ? Pen{} : *state.pen;
  std::string params = reset ? "0" : "";
  if (to.bold && !from.bold) AppendFlag(params, "1");
  if (to.blink && !from.blink) AppendFlag(params, "5");
  if (to.reverse && !from.reverse) AppendFlag(params, "7");
  if (to.foreground != from.foreground) AppendColour(params, to.foreground, false);
  if (to.background != from.background) AppendColour(params, to.background, true);
  return "\x1b[" + params + "m";
}

std::string CellEncoder::Character(State& state, const Glyph& glyph) const {
  std::string out;
  const std::string& map = capabilities_.lineDrawingMap;
  std::size_t key = std::string::npos;
  // The map is a run of pairs, the key and then the byte to send for it. A key that is not in the
  // map falls through to UTF-8.
  if (glyph.lineDrawingKey != 0 && !capabilities_.lineDrawingOn.empty())
    for (std::size_t i = 0; i + 1 < map.size(); i += 2)
      if (map[i] == glyph.lineDrawingKey) key = i;
  if (key != std::string::npos) {
    if (!state.lineDrawing.value_or(false)) out += capabilities_.lineDrawingOn;
    state.lineDrawing = true;
    out += map[key + 1];
    return out;
  }
  if (state.lineDrawing.value_or(false)) out += capabilities_.lineDrawingOff;
  state.lineDrawing = false;
  AppendUtf8(out, glyph.code);
  return out;
}

// Moves, sets the pen and then writes the character, keeping state in step with each. It works on
// the state passed in, so UpdateRow can try an encoding on a copy.
void CellEncoder::Encode(std::string& out, State& state, Position at, const TerminalCell& cell) const {
  out += Move(state, at);
  const Pen pen = PenFor(cell, state.pen);
  out += PenChange(state, pen);
  state.pen = pen;
  out += Character(state, cell.glyph);
  // After the last column the cursor waits to wrap, which terminals treat differently.
  if (at.column + 1 < terminalColumns_) state.cursor = Position{at.row, at.column + 1};
  else state.cursor.reset();
}

void CellEncoder::UpdateRow(std::string& out, ShownCells& shown, const CellGrid& wanted, int row) {
  auto index = [&](int column) { return static_cast<std::size_t>(row * wanted.columns + column); };
  for (int column = 0; column < wanted.columns; ++column) {
    const TerminalCell& cell = wanted.At(row, column);
    // An empty shown cell means its content is unknown, so it is always drawn.
    if (shown[index(column)] && SameLook(*shown[index(column)], cell)) continue;
    State moved = state_;
    std::string viaMove;
    Encode(viaMove, moved, {row, column}, cell);
    const std::optional<Position> cursor = state_.cursor;
    if (cursor && cursor->row == row && cursor->column < column &&
        column - cursor->column <= LongestGapWorthRewriting) {
      // The other way to get there is to write the cells from the cursor up to this one again.
      // With the cursor at column 3 and a change at 5, that is 3, 4 and 5. Each try has its own
      // copy of the state, and only the winner's is kept.
      State rewritten = state_;
      std::string viaGap;
      for (int gap = cursor->column; gap <= column; ++gap) Encode(viaGap, rewritten, {row, gap}, wanted.At(row, gap));
      if (viaGap.size() <= viaMove.size()) {
        out += viaGap;
        state_ = rewritten;
        // The gap cells went out in their wanted form, so they are recorded along with the changed
        // one.
        for (int gap = cursor->column; gap <= column; ++gap) shown[index(gap)] = wanted.At(row, gap);
        continue;
      }
    }
    out += viaMove;
    state_ = moved;
    shown[index(column)] = cell;
  }
}

void CellEncoder::Update(std::string& out, ShownCells& shown, const CellGrid& wanted) {
  for (int row = 0; row < wanted.rows; ++row) UpdateRow(out, shown, wanted, row);
}

// Does not touch any ShownCells, so a caller that keeps them must record the cell itself.
void CellEncoder::Put(std::string& out, int row, int column, const TerminalCell& cell) {
  Encode(out, state_, {row, column}, cell);
}

void CellEncoder::MoveTo(std::string& out, int row, int column) {
  out += Move(state_, {row, column});
  state_.cursor = Position{row, column};
}

void CellEncoder::SetPen(std::string& out, const Pen& pen) {
  out += PenChange(state_, pen);
  state_.pen = pen;
}

void CellEncoder::Reset(std::string& out) {
  // An unknown character set counts as on here, though Character takes it as off, so a terminal in
  // an unknown state needs this call before any drawing. The cursor is left as it was.
  if (state_.lineDrawing.value_or(true)) out += capabilities_.lineDrawingOff;
  state_.lineDrawing = false;
  out += capabilities_.attributesOff.empty() ? std::string("\x1b[0m") : capabilities_.attributesOff;
  state_.pen = Pen{};
}

// Sends nothing: it records a position the cursor has reached by other means.
void CellEncoder::CursorAt(int row, int column) { state_.cursor = Position{row, column}; }

}  // namespace almanor
