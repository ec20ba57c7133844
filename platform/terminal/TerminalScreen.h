#pragma once
// The terminal as ncurses drives it: the 80x25 cells at its top-left, the cursor, the
// too-small notice, and room for a picture written past ncurses.

#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "platform/model/TextScreenModel.h"
#include "platform/terminal/PictureRenderer.h"

struct screen;

namespace almanor {

class TerminalScreen {
 public:
  // Takes over the terminal on these streams; throws std::runtime_error when ncurses
  // cannot drive it.
  TerminalScreen(std::FILE* output, std::FILE* input);
  ~TerminalScreen();
  TerminalScreen(const TerminalScreen&) = delete;
  TerminalScreen& operator=(const TerminalScreen&) = delete;

  bool Utf8() const { return utf8_; }
  TerminalGeometry Geometry() const;
  bool TooSmall() const;
  // What puts the terminal back from within a signal handler.
  std::string LeaveSequence() const;

  // Writes the cells that differ from what the terminal shows, and the cursor.
  void Present(const TextScreenModel& text);
  void ShowNotice();
  // Writes a picture's rows past ncurses, over a blank screen (a kitty image replaces
  // the one before).
  void ShowPicture(const std::vector<std::string>& rows, bool kitty);
  // Wipes a picture (a kitty image is deleted); the next Present draws every cell.
  void ForgetPicture(bool kitty);
  // Takes the terminal's new size; everything is drawn afresh.
  void Resize();
  // Hands the terminal back to the shell for a while, and takes it again (also after a
  // stop the program did not ask for, when the shell may have changed the modes).
  void Suspend();
  void Resume();
  // Leaves the terminal with the final screen standing above the cursor's row.
  void Finish(const TextScreenModel& text);

 private:
  struct CursorLook {
    bool visible = false;
    CursorShape shape = CursorShape::Underline;
    CursorPosition position{};
    bool operator==(const CursorLook&) const = default;
  };
  void InitialiseColours();
  void DrawCell(int index, CellWord cell);
  bool ShowCursor(const TextScreenModel& text);
  void WriteShape(CursorShape shape);
  std::string CursorAddress(int row, int column) const;
  void Write(std::string_view bytes) const;
  void Refresh();

  screen* screen_ = nullptr;
  int outputFd_;
  bool utf8_ = false;
  bool sixteenColours_ = false;
  bool colours_ = false;
  bool alternateScreen_ = false;
  bool valid_ = false;  // the terminal shows shown_
  bool noticeShown_ = false;
  TextScreenModel::Cells shown_{};
  std::optional<CursorLook> cursor_;  // empty when the terminal's cursor is unknown
  std::optional<CursorShape> shapeSent_;
  std::string cursorAddress_;  // terminfo cup
  std::string cursorStyle_;    // terminfo Ss, where the terminal can change the shape
  std::string cursorStyleReset_;
};

}  // namespace almanor
