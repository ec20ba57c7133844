#include "platform/terminal/TerminalScreen.h"

#include <langinfo.h>
#include <clocale>
#include <cstdlib>
#include <sys/ioctl.h>
#include <unistd.h>

#include <stdexcept>
#include <utility>

#include "platform/terminal/Curses.h"
#include "platform/terminal/ScreenTexts.h"

namespace almanor {

namespace {

// DECSCUSR shapes: blinking block and blinking underline, as the PC cursor blinks.
constexpr int BlockStyle = 1;
constexpr int UnderlineStyle = 3;
// What the terminal shows where the program has not drawn: the PC's cleared screen.
constexpr std::uint8_t ClearedAttribute = 0x07;

std::string Capability(const char* name) {
  const char* s = tigetstr(name);
  if (s == nullptr || s == reinterpret_cast<const char*>(-1)) return {};
  return s;
}

const char* Environment(const char* variable) {
  const char* value = std::getenv(variable);
  return value ? value : "";
}

}  // namespace

TerminalScreen::TerminalScreen(std::FILE* output, std::FILE* input) : outputFd_(fileno(output)) {
  // Only the character type follows the user's locale: number formatting stays as it is.
  setlocale(LC_CTYPE, "");
  const std::string_view codeset = nl_langinfo(CODESET);
  utf8_ = codeset == "UTF-8";
  const char* term = std::getenv("TERM");
  if (term != nullptr && !TerminfoInstalled(term, outputFd_)) standIn_ = TerminfoStandIn(term, outputFd_);
  screen_ = newterm(standIn_ ? standIn_->c_str() : nullptr, output, input);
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
  alternateScreen_ = !Capability("smcup").empty();
  capabilities_ = CapabilitiesFromTerminfo(Environment("COLORTERM"));
  encoder_.SetTerminalColumns(getmaxx(stdscr));
  // ncurses enters the alternate screen; from here on it draws nothing itself.
  curs_set(0);
  werase(stdscr);
  wrefresh(stdscr);
  visibility_ = Visibility::Hidden;
}

TerminalScreen::~TerminalScreen() {
  if (screen_ == nullptr) return;
  if (!isendwin()) endwin();
  delscreen(screen_);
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

void TerminalScreen::AdoptIdentity(TerminalKind kind, const TerminalAnswers& answers) {
  almanor::AdoptIdentity(capabilities_, kind, answers);
  shown_.reset();
}

std::string TerminalScreen::LeaveSequence() const {
  return capabilities_.lineDrawingOff + capabilities_.attributesOff + capabilities_.cursorNormal +
         capabilities_.cursorStyleReset + Capability("rmcup");
}

void TerminalScreen::Write(std::string_view bytes) {
  std::string out = std::exchange(pending_, {});
  out += bytes;
  std::string_view rest = out;
  while (!rest.empty()) {
    const ssize_t n = write(outputFd_, rest.data(), rest.size());
    if (n <= 0) return;
    rest.remove_prefix(static_cast<std::size_t>(n));
  }
}

void TerminalScreen::Afresh(std::string& out, const CellGrid& grid) {
  const TerminalCell cleared{{}, PenOf(ClearedAttribute, capabilities_.colours)};
  std::optional<TerminalCell> known;
  if (!capabilities_.clear.empty()) {
    encoder_.SetPen(out, cleared.pen);
    out += capabilities_.clear;
    encoder_.CursorAt(0, 0);
    // Without background erase a clear leaves the terminal's own background.
    if (capabilities_.backgroundErase) known = cleared;
  }
  shown_ = ShownCells(grid.cells.size(), known);
  shownColumns_ = grid.columns;
}

void TerminalScreen::HideCursor(std::string& out) {
  if (visibility_ == Visibility::Hidden) return;
  out += capabilities_.cursorHidden;
  visibility_ = Visibility::Hidden;
}

void TerminalScreen::PlaceCursor(std::string& out, const CursorLook& cursor) {
  if (!cursor.visible) {
    HideCursor(out);
    if (cursor.readingFocus) encoder_.MoveTo(out, cursor.readingFocus->row - 1, cursor.readingFocus->column - 1);
    return;
  }
  encoder_.MoveTo(out, cursor.position.row - 1, cursor.position.column - 1);
  // Without a shape sequence the very visible cursor is the nearest to a block.
  const bool shapes = !capabilities_.cursorStyle.empty();
  const Visibility wanted =
      cursor.shape == CursorShape::Block && !shapes ? Visibility::VeryVisible : Visibility::Normal;
  if (visibility_ != wanted) {
    const std::string& sequence =
        wanted == Visibility::VeryVisible ? capabilities_.cursorVeryVisible : capabilities_.cursorNormal;
    out += sequence.empty() ? capabilities_.cursorNormal : sequence;
    visibility_ = wanted;
  }
  if (shapes && shapeSent_ != cursor.shape) {
    out += Parameterised(capabilities_.cursorStyle, cursor.shape == CursorShape::Block ? BlockStyle : UnderlineStyle);
    shapeSent_ = cursor.shape;
  }
}

void TerminalScreen::Present(const CellGrid& grid, const CursorLook& cursor) {
  std::string out;
  if (!shown_ || noticeShown_ || shownColumns_ != grid.columns || shown_->size() != grid.cells.size())
    Afresh(out, grid);
  noticeShown_ = false;
  encoder_.Update(out, *shown_, grid);
  PlaceCursor(out, cursor);
  if (!out.empty() || !pending_.empty()) Write(out);
}

void TerminalScreen::ShowNotice() {
  if (noticeShown_) return;
  const TerminalGeometry g = Geometry();
  std::string out;
  encoder_.Reset(out);
  // Some terminals keep rewrapped fragments of the old screen when they shrink.
  out += capabilities_.clear;
  encoder_.CursorAt(0, 0);
  const std::vector<std::string> lines = SizeNotice(g.columns, g.rows, utf8_);
  for (std::size_t row = 0; row < lines.size(); ++row) {
    encoder_.MoveTo(out, static_cast<int>(row), 0);
    out += lines[row];
    encoder_.Forget();
  }
  HideCursor(out);
  Write(out);
  noticeShown_ = true;
  shown_.reset();
}

void TerminalScreen::ShowPicture(std::string_view image, bool kitty) {
  std::string out(kitty ? KittyDeleteAllImages : "");
  const TerminalGeometry g = Geometry();
  // The PC's screen is black around the picture, whatever the terminal's own background.
  const CellGrid black(g.columns, g.rows, {{}, PenOf(ClearedAttribute, capabilities_.colours)});
  Afresh(out, black);  // a real clear: it also wipes a sixel image drawn before
  encoder_.Update(out, *shown_, black);
  HideCursor(out);
  out += Parameterised(capabilities_.cursorAddress, 0, 0);
  out += image;
  encoder_.Forget();
  encoder_.Reset(out);
  Write(out);
  shown_.reset();
  noticeShown_ = false;
}

void TerminalScreen::ForgetPicture(bool kitty) {
  if (kitty) pending_ += KittyDeleteAllImages;
  shown_.reset();
}

void TerminalScreen::Resize() {
  winsize size{};
  if (ioctl(outputFd_, TIOCGWINSZ, &size) == 0 && size.ws_row > 0 && size.ws_col > 0)
    resize_term(size.ws_row, size.ws_col);
  encoder_.SetTerminalColumns(getmaxx(stdscr));
  // A terminal that rewraps its lines on a resize moves its cursor too.
  encoder_.Forget();
  shown_.reset();
  noticeShown_ = false;
}

void TerminalScreen::Suspend() {
  std::string out;
  encoder_.Reset(out);
  out += capabilities_.cursorStyleReset;
  Write(out);
  shapeSent_.reset();
  endwin();
}

void TerminalScreen::Resume() {
  reset_prog_mode();
  wrefresh(stdscr);
  visibility_.reset();
  shapeSent_.reset();
  Resize();
}

void TerminalScreen::Finish(const CellGrid& grid, const CursorLook& cursor) {
  Present(grid, cursor);
  Suspend();
  // The alternate screen took the program's screen away; it is printed back in the
  // shell's screen, which endwin has brought back with its cursor where it was.
  if (alternateScreen_) Write(PrintBack(grid, cursor.position.row - 1, capabilities_));
  else Write(Parameterised(capabilities_.cursorAddress, cursor.position.row - 1, cursor.position.column - 1));
}

}  // namespace almanor
