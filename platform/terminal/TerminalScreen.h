#pragma once
// The terminal as the program's screen: ncurses takes the terminal over and gives it back,
// and every change of what it shows is written in one piece: the cells that look
// different, the cursor, the too-small notice, or a picture.

#include <cstdio>
#include <optional>
#include <string>
#include <string_view>

#include "platform/model/TextScreenModel.h"
#include "platform/terminal/CellEncoder.h"
#include "platform/terminal/PictureRenderer.h"
#include "platform/terminal/TerminalCapabilities.h"
#include "platform/terminal/TerminalCells.h"

struct screen;

namespace almanor {

struct CursorLook {
  bool visible = false;
  CursorShape shape = CursorShape::Underline;
  CursorPosition position{};  // from 1
  // Where the hidden cursor waits, for a screen reader following it.
  std::optional<CursorPosition> readingFocus;
  bool operator==(const CursorLook&) const = default;
};

class TerminalScreen {
 public:
  // Takes over the terminal on these streams; throws std::runtime_error when ncurses
  // cannot drive it. A TERM without a terminfo entry here is driven by the nearest entry
  // of its family, where it has a known one.
  TerminalScreen(std::FILE* output, std::FILE* input);
  ~TerminalScreen();
  TerminalScreen(const TerminalScreen&) = delete;
  TerminalScreen& operator=(const TerminalScreen&) = delete;

  bool Utf8() const { return utf8_; }
  ColourDepth Colours() const { return capabilities_.colours; }
  const std::vector<KeyString>& TerminalKeys() const { return capabilities_.keys; }
  // The terminfo entry standing in for TERM's missing one, if one does.
  const std::optional<std::string>& StandIn() const { return standIn_; }
  // The colours and cursor shapes of the terminal it turned out to be.
  void AdoptIdentity(TerminalKind kind, const TerminalAnswers& answers);
  // Keypad transmit mode, where the terminal's keys send what terminfo lists.
  const std::string& KeypadOn() const { return capabilities_.keypadOn; }
  const std::string& KeypadOff() const { return capabilities_.keypadOff; }
  TerminalGeometry Geometry() const;
  bool TooSmall() const;
  // What puts the terminal back from within a signal handler.
  std::string LeaveSequence() const;

  // Shows the grid at the terminal's top-left, and the cursor.
  void Present(const CellGrid& grid, const CursorLook& cursor);
  // Whether the terminal still shows what the last Present gave it.
  bool ShowsLastPresent() const { return shown_.has_value() && !noticeShown_; }
  // Clears the whole terminal for the too-small notice.
  void ShowNotice();
  // A kitty or sixel image at the top-left of the terminal, every cell around it black (a
  // kitty image replaces the one before).
  void ShowPicture(std::string_view image, bool kitty);
  // A kitty image is deleted with the next write; the next Present draws every cell
  // afresh, which also wipes a sixel image.
  void ForgetPicture(bool kitty);
  // Takes the terminal's new size; everything is drawn afresh.
  void Resize();
  // Hands the terminal back to the shell for a while, and takes it again (also after a
  // stop the program did not ask for, when the shell may have changed the modes).
  void Suspend();
  void Resume();
  // Leaves the terminal with the final screen standing above the cursor's row.
  void Finish(const CellGrid& grid, const CursorLook& cursor);

 private:
  enum class Visibility { Hidden, Normal, VeryVisible };
  void Afresh(std::string& out, const CellGrid& grid);
  void PlaceCursor(std::string& out, const CursorLook& cursor);
  void HideCursor(std::string& out);
  void Write(std::string_view bytes);

  screen* screen_ = nullptr;
  int outputFd_;
  bool utf8_ = false;
  bool alternateScreen_ = false;
  std::optional<std::string> standIn_;
  TerminalCapabilities capabilities_;
  CellEncoder encoder_{capabilities_, ScreenColumns};
  std::optional<ShownCells> shown_;  // empty when the terminal must be drawn afresh
  int shownColumns_ = 0;
  bool noticeShown_ = false;
  std::optional<Visibility> visibility_;
  std::optional<CursorShape> shapeSent_;
  std::string pending_;  // goes out with the next write
};

}  // namespace almanor
