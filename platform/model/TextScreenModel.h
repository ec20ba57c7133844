#pragma once
// The 80x25 text screen kept in memory: the console every backend shares. A backend
// presents Cells() and may watch Generation() to learn that something changed.

#include <array>
#include <cstdint>

#include "platform/ConsoleKeyboard.h"

namespace almanor {

class TextScreenModel : public TextConsole {
 public:
  TextScreenModel();

  void SelectTextMode() override;
  void SelectColours(std::optional<int> foreground, std::optional<int> background) override;
  void ClearScreen() override;
  void PlaceCursor(int row, int column) override;
  CursorPosition Cursor() const override { return cursor_; }
  void SetCursorVisible(bool visible) override;
  void SetCursorShape(CursorShape shape) override;
  void Print(std::string_view text, bool endLine) override;
  void PrintZone() override;
  CellWord ReadCell(int row, int column) const override;
  void WriteCell(int row, int column, CellWord cell) override;
  void SetRetraceWait(bool wait) override { retraceWait_ = wait; }

  using Cells = std::array<CellWord, ScreenRows * ScreenColumns>;
  const Cells& AllCells() const { return cells_; }
  bool CursorVisible() const { return cursorVisible_; }
  CursorShape CursorShapeNow() const { return cursorShape_; }
  std::uint8_t CurrentAttribute() const;
  bool RetraceWait() const { return retraceWait_; }
  // Cell accesses made while retrace waits were on.
  long RetraceWaits() const { return retraceWaits_; }
  // Grows on every change of cells, cursor or colours.
  std::uint64_t Generation() const { return generation_; }

 private:
  static bool OnScreen(int row, int column);
  static int Index(int row, int column) { return (row - 1) * ScreenColumns + (column - 1); }
  void Changed() { ++generation_; }
  void CountAccess() const;

  Cells cells_{};
  CursorPosition cursor_{};
  int foreground_ = 7;
  int background_ = 0;
  bool cursorVisible_ = true;
  CursorShape cursorShape_ = CursorShape::Underline;
  bool retraceWait_ = false;
  mutable long retraceWaits_ = 0;
  std::uint64_t generation_ = 0;
};

}  // namespace almanor
