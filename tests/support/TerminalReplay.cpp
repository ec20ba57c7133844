/*
 * Interprets the bytes a program sends to its terminal and keeps the resulting cells, cursor and
 * pen. Feed gives each byte to Byte, a state machine over mode_: ground bytes are decoded from
 * UTF-8 for Print or go to Control, while the bytes of a sequence gather in sequence_ until its
 * end. All state lasts between calls, so a sequence or character may be split over two Feeds. The
 * cursor counts from 0, but the reading methods count from 1. main_ is the screen showing now,
 * other_ the hidden one.
 */
#include "tests/support/TerminalReplay.h"

#include <algorithm>
#include <charconv>

#include "platform/model/CodePage437.h"

namespace almanor::testing {

namespace {

constexpr unsigned char Esc = 0x1B;

TerminalColour Indexed(int index) {
  return {TerminalColour::Kind::Indexed, static_cast<std::uint8_t>(index), {}};
}

}  // namespace

// Gives the VT100 line-drawing shapes: 'l', 'q' and 'k' make the top edge of a box. A character
// without a shape stands for itself.
char32_t LineDrawingShape(char letter) {
  switch (letter) {
    case 'j': return U'\u2518';
    case 'k': return U'\u2510';
    case 'l': return U'\u250C';
    case 'm': return U'\u2514';
    case 'n': return U'\u253C';
    case 'q': return U'\u2500';
    case 't': return U'\u251C';
    case 'u': return U'\u2524';
    case 'v': return U'\u2534';
    case 'w': return U'\u252C';
    case 'x': return U'\u2502';
    case 'a': return U'\u2592';
    case '0': return U'\u2588';
    case '`': return U'\u25C6';
    case '~': return U'\u00B7';
    case 'f': return U'\u00B0';
    case 'g': return U'\u00B1';
    case '+': return U'\u2192';
    case ',': return U'\u2190';
    case '-': return U'\u2191';
    case '.': return U'\u2193';
    default: return static_cast<char32_t>(letter);
  }
}

TerminalReplay::TerminalReplay(int columns, int rows)
    : columns_(columns), rows_(rows), main_(static_cast<std::size_t>(columns * rows)), other_(main_) {}

void TerminalReplay::Resize(int columns, int rows) {
  // Keeps the top left part that both sizes share; cells beyond it start out blank.
  auto resized = [&](const std::vector<ReplayCell>& cells) {
    std::vector<ReplayCell> out(static_cast<std::size_t>(columns * rows));
    for (int r = 0; r < std::min(rows, rows_); ++r)
      for (int c = 0; c < std::min(columns, columns_); ++c)
        out[static_cast<std::size_t>(r * columns + c)] = cells[static_cast<std::size_t>(r * columns_ + c)];
    return out;
  };
  main_ = resized(main_);
  other_ = resized(other_);
  // Changed only after both screens are copied, because the lambda uses the old width to find the
  // old cells.
  columns_ = columns;
  rows_ = rows;
  row_ = std::min(row_, rows - 1);
  column_ = std::min(column_, columns - 1);
  pendingWrap_ = false;
}

ReplayCell& TerminalReplay::Cell(int row, int column) {
  return main_[static_cast<std::size_t>(row * columns_ + column)];
}

const ReplayCell& TerminalReplay::At(int row, int column) const {
  return main_[static_cast<std::size_t>((row - 1) * columns_ + (column - 1))];
}

std::string TerminalReplay::Row(int row) const { return Text(row, 1, columns_); }

// The length counts cells, not bytes: a line-drawing character takes three bytes of the UTF-8
// result.
std::string TerminalReplay::Text(int row, int column, int length) const {
  std::string text;
  for (int c = column; c < column + length && c <= columns_; ++c) AppendUtf8(text, At(row, c).character);
  return text;
}

// Searches each row by itself, so text that wraps is not found; 0 means no row, as rows start at
// 1.
int TerminalReplay::RowShowing(std::string_view text) const {
  for (int row = 1; row <= rows_; ++row)
    if (Row(row).find(text) != std::string::npos) return row;
  return 0;
}

std::vector<std::string> TerminalReplay::Sixels() const {
  std::vector<std::string> sixels;
  // A sixel image has only digits and semicolons before its 'q': "0;1q" counts, but "$qm" does
  // not, since '$' comes first.
  for (const std::string& control : deviceControls_)
    if (control.find_first_not_of("0123456789;") == control.find('q')) sixels.push_back(control);
  return sixels;
}

std::size_t TerminalReplay::KittyImages() const {
  return static_cast<std::size_t>(std::count_if(programCommands_.begin(), programCommands_.end(),
                                                [](const std::string& c) { return c.starts_with("Ga=T"); }));
}

ReplayCell TerminalReplay::Blank() const {
  ReplayCell blank;
  blank.pen.background = pen_.background;  // erases fill with the current background
  return blank;
}

void TerminalReplay::Feed(std::string_view bytes) {
  for (char b : bytes) Byte(static_cast<unsigned char>(b));
}

void TerminalReplay::Byte(unsigned char byte) {
  switch (mode_) {
    case Mode::Escape: return Escape(byte);
    // Only the designator '0' selects line drawing; any other byte returns the slot to plain
    // characters.
    case Mode::Charset:
      (charsetSlot_ == '(' ? g0LineDrawing_ : g1LineDrawing_) = byte == '0';
      mode_ = Mode::Ground;
      return;
    case Mode::Csi:
      // Bytes from 0x40 to 0x7E end the sequence. ESC [ 3 1 m arrives at CsiDispatch as final 'm'
      // with "31" in sequence_, which stays filled for Params to read.
      if (byte >= 0x40 && byte <= 0x7E) {
        mode_ = Mode::Ground;
        CsiDispatch(static_cast<char>(byte));
      } else {
        sequence_.push_back(static_cast<char>(byte));
      }
      return;
    case Mode::String:
      // Ended by ST (ESC \) or, for an operating system command, BEL.
      if (byte == 0x07 && stringKind_ == ']') {
        mode_ = Mode::Ground;
      } else if (byte == '\\' && !sequence_.empty() && sequence_.back() == static_cast<char>(Esc)) {
        // The ESC was stored like any other byte, since only the backslash after it shows that it
        // began the terminator.
        sequence_.pop_back();
        if (stringKind_ == 'P') deviceControls_.push_back(sequence_);
        if (stringKind_ == '_') programCommands_.push_back(sequence_);
        mode_ = Mode::Ground;
      } else {
        sequence_.push_back(static_cast<char>(byte));
      }
      return;
    case Mode::Ground: break;
  }
  // Each continuation byte adds six bits: E2 94 80 starts as 2, becomes 0x94 and then 0x2500,
  // which is printed.
  if (utf8Left_ > 0 && (byte & 0xC0) == 0x80) {
    utf8_ = (utf8_ << 6) | (byte & 0x3F);
    if (--utf8Left_ == 0) Print(utf8_);
    return;
  }
  // Any other byte abandons an unfinished character and is then handled afresh.
  utf8Left_ = 0;
  if (byte == Esc) {
    mode_ = Mode::Escape;
    sequence_.clear();
  } else if (byte < 0x20 || byte == 0x7F) {
    Control(byte);
  } else if (byte >= 0xF0) {
    utf8_ = byte & 0x07;
    utf8Left_ = 3;
  } else if (byte >= 0xE0) {
    utf8_ = byte & 0x0F;
    utf8Left_ = 2;
  } else if (byte >= 0xC0) {
    utf8_ = byte & 0x1F;
    utf8Left_ = 1;
  } else {
    Print(byte);
  }
}

void TerminalReplay::Control(unsigned char byte) {
  switch (byte) {
    case '\r': column_ = 0; pendingWrap_ = false; break;
    case '\n': LineFeed(); break;
    case '\b': column_ = std::max(0, column_ - 1); pendingWrap_ = false; break;
    // Shift out selects G1 and shift in G0; whether that draws lines depends on the set last
    // designated for it.
    case 0x0E: shiftOut_ = true; break;
    case 0x0F: shiftOut_ = false; break;
    default: break;
  }
}

void TerminalReplay::LineFeed() {
  // The column stays as it is; only '\r' returns it to the left edge.
  pendingWrap_ = false;
  if (row_ + 1 < rows_) {
    ++row_;
    return;
  }
  // Scrolls the whole screen: the top row moves to the end, where blanks overwrite it.
  std::rotate(main_.begin(), main_.begin() + columns_, main_.end());
  std::fill(main_.end() - columns_, main_.end(), Blank());
}

void TerminalReplay::Print(char32_t character) {
  // The wrap is put off until a further character comes. On 80 columns the 80th leaves the cursor
  // in place, and the 81st goes to the next row, so filling the bottom row does not scroll by
  // itself.
  if (pendingWrap_) {
    column_ = 0;
    LineFeed();
  }
  ReplayCell& cell = Cell(row_, column_);
  // Only ASCII is translated; characters that came as UTF-8 keep their own shape even while line
  // drawing is on.
  const bool lineDrawing = (shiftOut_ ? g1LineDrawing_ : g0LineDrawing_) && character < 0x80;
  cell.character = lineDrawing ? LineDrawingShape(static_cast<char>(character)) : character;
  cell.lineDrawing = lineDrawing;
  cell.pen = pen_;
  if (column_ + 1 < columns_) ++column_;
  else pendingWrap_ = true;
}

void TerminalReplay::Escape(unsigned char byte) {
  mode_ = Mode::Ground;
  switch (byte) {
    case '[': mode_ = Mode::Csi; sequence_.clear(); return;
    case ']': case 'P': case '_': case '^':
      mode_ = Mode::String;
      stringKind_ = static_cast<char>(byte);
      sequence_.clear();
      return;
    case '(': case ')': mode_ = Mode::Charset; charsetSlot_ = static_cast<char>(byte); return;
    // SetMode uses the same two fields, so entering the alternate screen replaces a position saved
    // here.
    case '7': savedRow_ = row_; savedColumn_ = column_; return;
    case '8': row_ = savedRow_; column_ = savedColumn_; pendingWrap_ = false; return;
    default: return;
  }
}

std::vector<int> TerminalReplay::Params() const {
  std::vector<int> params;
  std::string_view rest = sequence_;
  while (!rest.empty() && (rest.front() == '?' || rest.front() == '>' || rest.front() == '=')) rest.remove_prefix(1);
  // Gives at least one number, so callers may read p[0] unchecked. An absent number is 0: ";5"
  // gives 0 and 5, and "?25" gives 25.
  while (true) {
    const std::size_t end = rest.find_first_of(";:");
    int value = 0;
    const std::string_view part = rest.substr(0, end);
    std::from_chars(part.data(), part.data() + part.size(), value);
    params.push_back(value);
    if (end == std::string_view::npos) break;
    rest.remove_prefix(end + 1);
  }
  return params;
}

void TerminalReplay::Erase(int fromRow, int fromColumn, int toRow, int toColumn) {
  // Both ends are included, and the range runs on over row ends in reading order.
  for (int i = fromRow * columns_ + fromColumn; i <= toRow * columns_ + toColumn; ++i)
    main_[static_cast<std::size_t>(i)] = Blank();
}

void TerminalReplay::SetMode(bool on) {
  // Without the '?' these are ANSI modes, which are not followed here.
  if (sequence_.empty() || sequence_.front() != '?') return;
  for (int mode : Params()) {
    if (mode == 25) cursorVisible_ = on;
    if (mode == 1049 || mode == 1047 || mode == 47) {
      // A repeated request for the screen already showing must not swap, or it would bring up the
      // other one.
      if (on == alternate_) continue;
      if (on) {
        savedRow_ = row_;
        savedColumn_ = column_;
      }
      // Swapping keeps main_ the visible screen, so the drawing code need not know which one is in
      // use. The hidden one comes back unchanged.
      std::swap(main_, other_);
      alternate_ = on;
      if (on) Erase(0, 0, rows_ - 1, columns_ - 1);
      else {
        row_ = savedRow_;
        column_ = savedColumn_;
      }
      pendingWrap_ = false;
    }
  }
}

void TerminalReplay::CsiDispatch(char final) {
  const std::vector<int> p = Params();
  // For moves and counts an absent or zero number means 1. The erase commands read p[0] itself,
  // because 0 is a choice of its own there.
  const int n = std::max(1, p[0]);
  const bool privateMode = !sequence_.empty() && sequence_.front() == '?';
  const bool spaced = !sequence_.empty() && sequence_.back() == ' ';
  auto clampRow = [&](int r) { return std::clamp(r, 0, rows_ - 1); };
  auto clampColumn = [&](int c) { return std::clamp(c, 0, columns_ - 1); };
  // Colour and mode changes leave a waiting wrap alone, so text that changes colour at the right
  // edge still continues on the next row.
  if (final != 'm' && final != 'h' && final != 'l') pendingWrap_ = false;
  switch (final) {
    // ESC [ 5 ; 10 H sets row_ to 4 and column_ to 9; positions beyond the screen stop at its
    // edge.
    case 'H': case 'f':
      row_ = clampRow(n - 1);
      column_ = clampColumn((p.size() > 1 ? std::max(1, p[1]) : 1) - 1);
      break;
    case 'G': case '`': column_ = clampColumn(n - 1); break;
    case 'd': row_ = clampRow(n - 1); break;
    case 'C': column_ = clampColumn(column_ + n); break;
    case 'D': column_ = clampColumn(column_ - n); break;
    case 'A': row_ = clampRow(row_ - n); break;
    case 'B': row_ = clampRow(row_ + n); break;
    case 'J':
      if (privateMode) break;
      // Counts whole-screen clears, including an erase to the end that starts in the top left
      // corner.
      if (p[0] == 2 || (p[0] == 0 && row_ == 0 && column_ == 0)) ++clears_;
      if (p[0] == 2) Erase(0, 0, rows_ - 1, columns_ - 1);
      else if (p[0] == 0) Erase(row_, column_, rows_ - 1, columns_ - 1);
      break;
    // 0 erases from the cursor to the row's end, 1 from its start through the cursor, and 2 the
    // whole row.
    case 'K': Erase(row_, p[0] == 0 ? column_ : 0, row_, p[0] == 1 ? column_ : columns_ - 1); break;
    case 'X': Erase(row_, column_, row_, clampColumn(column_ + n - 1)); break;
    case '@': {
      // Inserts blanks, pushing cells off the right edge. With 10 columns, the cursor at 4 and n =
      // 2, cells 4 to 7 move to 6 to 9, and 4 and 5 become blank.
      auto begin = main_.begin() + row_ * columns_;
      std::shift_right(begin + column_, begin + columns_, std::min(n, columns_ - column_));
      std::fill(begin + column_, begin + std::min(columns_, column_ + n), Blank());
      break;
    }
    case 'P': {
      // Deletes cells and closes the gap from the right. With 10 columns, the cursor at 4 and n =
      // 2, cells 6 to 9 move to 4 to 7, and 8 and 9 become blank; the max keeps a large n from
      // blanking cells left of the cursor.
      auto begin = main_.begin() + row_ * columns_;
      std::shift_left(begin + column_, begin + columns_, std::min(n, columns_ - column_));
      std::fill(begin + std::max(column_, columns_ - n), begin + columns_, Blank());
      break;
    }
    case 'm': Sgr(p); break;
    case 'h': SetMode(true); break;
    case 'l': SetMode(false); break;
    case 'q':
      // The space before 'q' marks a cursor style; other sequences that end in 'q' are ignored.
      if (spaced) cursorStyles_.push_back(p[0]);
      break;
    default: break;
  }
}

void TerminalReplay::Sgr(const std::vector<int>& p) {
  for (std::size_t i = 0; i < p.size(); ++i) {
    const int v = p[i];
    // Moves i past the numbers it uses, so that the 5 in 38;5;196 is not taken for blink as well.
    auto extended = [&](TerminalColour& colour) {
      if (i + 2 < p.size() && p[i + 1] == 5) {
        colour = Indexed(p[i + 2]);
        i += 2;
      } else if (i + 4 < p.size() && p[i + 1] == 2) {
        colour = {TerminalColour::Kind::Direct, 0,
                  {static_cast<std::uint8_t>(p[i + 2]), static_cast<std::uint8_t>(p[i + 3]),
                   static_cast<std::uint8_t>(p[i + 4])}};
        i += 4;
      }
    };
    // A bare ESC [ m resets too, since Params gives 0 for it. Codes 30 to 37 become colours 0 to 7
    // and 90 to 97 the bright 8 to 15: 91 gives 9.
    if (v == 0) pen_ = {};
    else if (v == 1) pen_.bold = true;
    else if (v == 5) pen_.blink = true;
    else if (v == 7) pen_.reverse = true;
    else if (v == 22) pen_.bold = false;
    else if (v == 25) pen_.blink = false;
    else if (v == 27) pen_.reverse = false;
    else if (v >= 30 && v <= 37) pen_.foreground = Indexed(v - 30);
    else if (v == 38) extended(pen_.foreground);
    else if (v == 39) pen_.foreground = {};
    else if (v >= 40 && v <= 47) pen_.background = Indexed(v - 40);
    else if (v == 48) extended(pen_.background);
    else if (v == 49) pen_.background = {};
    else if (v >= 90 && v <= 97) pen_.foreground = Indexed(v - 90 + 8);
    else if (v >= 100 && v <= 107) pen_.background = Indexed(v - 100 + 8);
  }
}

}  // namespace almanor::testing
