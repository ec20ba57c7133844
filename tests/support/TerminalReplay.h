#pragma once
// A small terminal emulator for tests and benchmarks: it replays what a program wrote to
// its terminal (cursor moves, renditions, erases, the line-drawing set, the alternate
// screen, UTF-8) into cells that can be read back, and keeps the images and cursor
// styles it was sent. It knows the sequences of the xterm family; others are skipped.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/terminal/ColourMapping.h"

namespace almanor::testing {

struct ReplayCell {
  char32_t character = U' ';  // a line-drawing letter is shown as its Unicode shape
  bool lineDrawing = false;   // it came from the line-drawing set
  Pen pen;
  bool operator==(const ReplayCell&) const = default;
};

class TerminalReplay {
 public:
  TerminalReplay(int columns, int rows);

  void Feed(std::string_view bytes);
  void Resize(int columns, int rows);

  int Columns() const { return columns_; }
  int Rows() const { return rows_; }
  // Row and column from 1.
  const ReplayCell& At(int row, int column) const;
  std::string Row(int row) const;
  std::string Text(int row, int column, int length) const;
  // Whether the text stands anywhere on the screen, and on which row (from 1; 0: nowhere).
  int RowShowing(std::string_view text) const;
  bool Shows(std::string_view text) const { return RowShowing(text) != 0; }

  bool CursorVisible() const { return cursorVisible_; }
  int CursorRow() const { return row_ + 1; }
  int CursorColumn() const { return column_ + 1; }
  bool AlternateScreen() const { return alternate_; }
  // The rendition the next character gets.
  const Pen& CurrentPen() const { return pen_; }
  // DECSCUSR style numbers in the order they came.
  const std::vector<int>& CursorStyles() const { return cursorStyles_; }
  // Device control strings (sixels) and application program commands (kitty images).
  const std::vector<std::string>& DeviceControls() const { return deviceControls_; }
  const std::vector<std::string>& ProgramCommands() const { return programCommands_; }
  // The device control strings that are sixel images, not questions to the terminal.
  std::vector<std::string> Sixels() const;
  // The kitty commands that transmit and show an image.
  std::size_t KittyImages() const;
  // Whole-screen erases so far.
  int Clears() const { return clears_; }

 private:
  enum class Mode { Ground, Escape, Charset, Csi, String };
  void Byte(unsigned char byte);
  void Print(char32_t character);
  void Control(unsigned char byte);
  void Escape(unsigned char byte);
  void CsiDispatch(char final);
  void Sgr(const std::vector<int>& params);
  void SetMode(bool on);
  void Erase(int fromRow, int fromColumn, int toRow, int toColumn);
  void LineFeed();
  ReplayCell Blank() const;
  ReplayCell& Cell(int row, int column);
  std::vector<int> Params() const;

  int columns_, rows_;
  std::vector<ReplayCell> main_, other_;
  bool alternate_ = false;
  int row_ = 0, column_ = 0;
  int savedRow_ = 0, savedColumn_ = 0;
  bool pendingWrap_ = false;
  Pen pen_;
  bool g0LineDrawing_ = false, g1LineDrawing_ = false, shiftOut_ = false;
  bool cursorVisible_ = true;
  Mode mode_ = Mode::Ground;
  std::string sequence_;
  char stringKind_ = 0;
  char charsetSlot_ = 0;
  char32_t utf8_ = 0;
  int utf8Left_ = 0;
  std::vector<int> cursorStyles_;
  std::vector<std::string> deviceControls_, programCommands_;
  int clears_ = 0;
};

// The Unicode shape of a letter of the VT100 line-drawing set.
char32_t LineDrawingShape(char letter);

}  // namespace almanor::testing
