#include "platform/terminal/TerminalScreen.h"

#include <langinfo.h>
#include <clocale>
#include <sys/ioctl.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <stdexcept>
#include <string_view>

#include "platform/model/CodePage437.h"
#include "platform/terminal/AsciiFallback.h"
#include "platform/terminal/ColourMapping.h"
#include "platform/terminal/Curses.h"
#include "platform/terminal/ScreenTexts.h"

namespace almanor {

namespace {

constexpr int PairsFor16Colours = 1 + 16 * 8;
// DECSCUSR shapes: blinking block and blinking underline, as the PC cursor blinks.
constexpr int BlockStyle = 1;
constexpr int UnderlineStyle = 3;

// A terminfo string, or empty where the terminal has none.
std::string Capability(const char* name) {
  const char* s = tigetstr(name);
  if (s == nullptr || s == reinterpret_cast<const char*>(-1)) return {};
  return s;
}

// How the terminal's colours are laid out in colour pairs.
struct ColourPairs {
  bool colours = false;  // no colours: attributes only
  bool sixteen = false;  // a pair for each of 16 foregrounds on 8 backgrounds; else 8 on 8
};

short Pair(const ColourPairs& pairs, int foreground, int background) {
  if (pairs.sixteen) return static_cast<short>(1 + (foreground & 0x0F) + 16 * (background & 7));
  return static_cast<short>((foreground & 7) + 8 * (background & 7));
}

struct Style {
  attr_t attributes = A_NORMAL;
  short pair = 0;
  bool hidden = false;  // shown as a blank: the colours have no pair of their own
};

Style StyleOf(const ColourPairs& pairs, std::uint8_t attribute) {
  const TerminalColours c = ColoursOf(attribute);
  const int foreground = attribute & 0x0F;
  const int background = (attribute >> 4) & 7;
  Style style;
  if (c.blink) style.attributes |= A_BLINK;
  if (!pairs.colours) {
    if (background != 0) style.attributes |= A_REVERSE;
    if (c.bright) style.attributes |= A_BOLD;
    return style;
  }
  style.pair = Pair(pairs, foreground, background);
  if (pairs.sixteen) return style;
  if (c.bright) style.attributes |= A_BOLD;
  // Pair 0 is the terminal's own colours, so black on black has no pair: a blank in
  // light grey on black looks the same.
  if (style.pair == 0 || style.pair >= COLOR_PAIRS) {
    style.pair = Pair(pairs, 7, 0);
    style.hidden = true;
  }
  return style;
}

}  // namespace

TerminalScreen::TerminalScreen(std::FILE* output, std::FILE* input) : outputFd_(fileno(output)) {
  // Only the character type follows the user's locale: number formatting stays as it is.
  setlocale(LC_CTYPE, "");
  const std::string_view codeset = nl_langinfo(CODESET);
  utf8_ = codeset == "UTF-8";
  screen_ = newterm(nullptr, output, input);
  // A terminal that cannot place its cursor (TERM=dumb, a printing terminal) cannot show
  // the screen either.
  if (screen_ != nullptr && Capability("cup").empty()) {
    endwin();
    delscreen(screen_);
    screen_ = nullptr;
  }
  if (screen_ == nullptr) throw std::runtime_error("this terminal cannot be driven (is TERM set?)");
  set_term(screen_);
  cbreak();
  noecho();
  nonl();
  intrflush(stdscr, FALSE);
  InitialiseColours();
  alternateScreen_ = !Capability("smcup").empty();
  cursorAddress_ = Capability("cup");
  cursorStyle_ = Capability("Ss");
  cursorStyleReset_ = Capability("Se");
  curs_set(0);
  werase(stdscr);
  wrefresh(stdscr);
}

TerminalScreen::~TerminalScreen() {
  if (screen_ == nullptr) return;
  if (!isendwin()) endwin();
  delscreen(screen_);
}

void TerminalScreen::InitialiseColours() {
  colours_ = has_colors() && start_color() == OK;
  if (!colours_) return;
  sixteenColours_ = COLORS >= 16 && COLOR_PAIRS >= PairsFor16Colours;
  for (int background = 0; background < 8; ++background) {
    if (sixteenColours_) {
      for (int foreground = 0; foreground < 16; ++foreground)
        init_pair(Pair({true, true}, foreground, background), static_cast<short>(AnsiColour(foreground) + (foreground & 8)),
                  static_cast<short>(AnsiColour(background)));
    } else {
      for (int foreground = 0; foreground < 8; ++foreground) {
        const short pair = Pair({true, false}, foreground, background);
        if (pair > 0 && pair < COLOR_PAIRS)
          init_pair(pair, static_cast<short>(AnsiColour(foreground)), static_cast<short>(AnsiColour(background)));
      }
    }
  }
}

TerminalGeometry TerminalScreen::Geometry() const {
  TerminalGeometry g;
  getmaxyx(stdscr, g.rows, g.columns);
  winsize size{};
  if (ioctl(outputFd_, TIOCGWINSZ, &size) == 0 && size.ws_col > 0 && size.ws_row > 0) {
    g.cellWidthPixels = size.ws_xpixel / size.ws_col;
    g.cellHeightPixels = size.ws_ypixel / size.ws_row;
  }
  return g;
}

bool TerminalScreen::TooSmall() const {
  return getmaxx(stdscr) < ScreenColumns || getmaxy(stdscr) < ScreenRows;
}

std::string TerminalScreen::LeaveSequence() const {
  return Capability("sgr0") + Capability("cnorm") + Capability("Se") + Capability("rmcup");
}

void TerminalScreen::Write(std::string_view bytes) const {
  while (!bytes.empty()) {
    const ssize_t n = write(outputFd_, bytes.data(), bytes.size());
    if (n <= 0) return;
    bytes.remove_prefix(static_cast<std::size_t>(n));
  }
}

void TerminalScreen::Refresh() { wrefresh(stdscr); }

std::string TerminalScreen::CursorAddress(int row, int column) const {
  if (cursorAddress_.empty()) return {};
  return tiparm(cursorAddress_.c_str(), row, column);
}

void TerminalScreen::DrawCell(int index, CellWord cell) {
  const Style style = StyleOf({colours_, sixteenColours_}, CellAttribute(cell));
  const std::uint8_t character = style.hidden ? ' ' : CellCharacter(cell);
  const int row = index / ScreenColumns;
  const int column = index % ScreenColumns;
  if (utf8_) {
    const wchar_t text[2] = {static_cast<wchar_t>(CodePage437ToUnicode(character)), L'\0'};
    cchar_t wide;
    setcchar(&wide, text, style.attributes, style.pair, nullptr);
    mvwadd_wch(stdscr, row, column, &wide);
  } else {
    const char key = LineDrawingKey(character);
    const chtype glyph = key ? NCURSES_ACS(key) : static_cast<chtype>(AsciiLookalike(character));
    mvwaddch(stdscr, row, column, glyph | style.attributes | COLOR_PAIR(style.pair));
  }
}

bool TerminalScreen::ShowCursor(const TextScreenModel& text) {
  CursorLook look{text.CursorVisible(), text.CursorShapeNow(), text.Cursor()};
  if (!look.visible) look = {};  // where a hidden cursor stands does not show
  if (look == cursor_) return false;
  cursor_ = look;
  // Without a shape sequence the very visible cursor is the nearest to a block.
  if (!look.visible) curs_set(0);
  else curs_set(look.shape == CursorShape::Block && cursorStyle_.empty() ? 2 : 1);
  return true;
}

void TerminalScreen::WriteShape(CursorShape shape) {
  if (shapeSent_ == shape || cursorStyle_.empty()) return;
  Write(tiparm(cursorStyle_.c_str(), shape == CursorShape::Block ? BlockStyle : UnderlineStyle));
  shapeSent_ = shape;
}

void TerminalScreen::Present(const TextScreenModel& text) {
  const auto& cells = text.AllCells();
  bool changed = false;
  if (!valid_ || noticeShown_) {
    werase(stdscr);
    clearok(curscr, TRUE);
    for (int i = 0; i < ScreenRows * ScreenColumns; ++i) DrawCell(i, cells[i]);
    shown_ = cells;
    valid_ = true;
    noticeShown_ = false;
    cursor_.reset();
    changed = true;
  } else {
    for (int i = 0; i < ScreenRows * ScreenColumns; ++i)
      if (cells[i] != shown_[i]) {
        DrawCell(i, cells[i]);
        shown_[i] = cells[i];
        changed = true;
      }
  }
  if (ShowCursor(text)) changed = true;
  if (!changed) return;
  // A hidden cursor is left wherever the last write put it.
  leaveok(stdscr, cursor_->visible ? FALSE : TRUE);
  wmove(stdscr, cursor_->position.row - 1, cursor_->position.column - 1);
  Refresh();
  if (cursor_->visible) WriteShape(cursor_->shape);
}

void TerminalScreen::ShowNotice() {
  if (noticeShown_) return;
  const TerminalGeometry g = Geometry();
  werase(stdscr);
  const std::string notice = SizeNotice(g.columns, g.rows, utf8_);
  std::wstring wide(notice.size(), L'\0');
  const std::size_t length = std::mbstowcs(wide.data(), notice.c_str(), wide.size());
  wide.resize(length == static_cast<std::size_t>(-1) ? 0 : length);
  wattr_set(stdscr, A_NORMAL, colours_ ? Pair({colours_, sixteenColours_}, 7, 0) : 0, nullptr);
  // Cut to the width: a wrapped notice would not be one line.
  mvwaddnwstr(stdscr, 0, 0, wide.c_str(), std::min<int>(g.columns, static_cast<int>(wide.size())));
  wattr_set(stdscr, A_NORMAL, 0, nullptr);
  curs_set(0);
  Refresh();
  noticeShown_ = true;
  cursor_.reset();
}

void TerminalScreen::ShowPicture(const std::vector<std::string>& rows, bool kitty) {
  werase(stdscr);
  clearok(curscr, TRUE);  // a real clear: it also wipes a sixel image drawn before
  curs_set(0);
  cursor_.reset();
  Refresh();
  valid_ = false;
  noticeShown_ = false;
  std::string out(kitty ? KittyDeleteAllImages : "");
  for (std::size_t i = 0; i < rows.size(); ++i) out += CursorAddress(static_cast<int>(i), 0) + rows[i];
  out += Capability("sgr0");
  Write(out);
}

void TerminalScreen::ForgetPicture(bool kitty) {
  if (kitty) Write(KittyDeleteAllImages);
  valid_ = false;
}

void TerminalScreen::Resize() {
  winsize size{};
  if (ioctl(outputFd_, TIOCGWINSZ, &size) == 0 && size.ws_row > 0 && size.ws_col > 0)
    resize_term(size.ws_row, size.ws_col);
  valid_ = false;
  noticeShown_ = false;
}

void TerminalScreen::Suspend() {
  endwin();
  Write(cursorStyleReset_);
  shapeSent_.reset();
}

void TerminalScreen::Resume() {
  reset_prog_mode();
  Refresh();
  shapeSent_.reset();
  Resize();
}

void TerminalScreen::Finish(const TextScreenModel& text) {
  Present(text);
  endwin();
  Write(cursorStyleReset_);
  const int row = text.Cursor().row;
  // The alternate screen took the program's screen away; it is printed back in the
  // shell's screen, which endwin has brought back with its cursor where it was.
  if (alternateScreen_) Write(PrintBack(text.AllCells(), row - 1, utf8_, sixteenColours_));
  else Write(CursorAddress(row - 1, text.Cursor().column - 1));
}

}  // namespace almanor
