#include "kit/FieldEditor.h"

#include <optional>
#include <string_view>

namespace almanor {

namespace {
constexpr std::uint8_t Blank = ' ';
constexpr std::uint8_t ReturnKey = 13;
constexpr std::uint8_t EscapeKey = 27;
constexpr std::uint8_t TabKey = 9;
constexpr std::uint8_t BackspaceKey = 8;
constexpr std::string_view NumericCharacters = "0123456789+-.Ee";

std::uint8_t Capital(std::uint8_t c) {
  return (c >= 'a' && c <= 'z') ? static_cast<std::uint8_t>(c - 'a' + 'A') : c;
}

class FieldEdit {
 public:
  FieldEdit(ProgramContext& ctx, const std::string& original, int numericOnly, int upperCase,
            int editColour, int row, int column)
      : console_(ctx.platform.console),
        keyboard_(ctx.platform.keyboard),
        original_(original),
        numericOnly_(numericOnly == 1),
        upperCase_(upperCase == 1),
        editColour_(static_cast<std::uint8_t>(editColour)),
        row_(row),
        left_(column),
        right_(column + static_cast<int>(original.size()) - 1),
        cursor_(column) {}

  // Answers the exit code of the key that ended editing.
  std::int16_t Run() {
    Redraw();
    SetInsertMode(false);
    for (;;) {
      console_.PlaceCursor(row_, cursor_);
      const KeyPress key = keyboard_.WaitKey();
      if (auto exit = ExitCode(key)) return *exit;
      Handle(key);
    }
  }

  void Finish(std::string& text, std::int16_t& textLength, int doneColour) {
    textLength = static_cast<std::int16_t>(LastNonBlank() - left_ + 1);
    for (int c = left_; c <= right_; ++c) {
      text[static_cast<std::size_t>(c - left_)] = static_cast<char>(Character(c));
      console_.WriteCell(row_, c, MakeCell(Character(c), static_cast<std::uint8_t>(doneColour)));
    }
    console_.SetCursorVisible(false);
  }

 private:
  static std::optional<std::int16_t> ExitCode(KeyPress key) {
    switch (key.character) {
      case ReturnKey: return field_exit::Return;
      case EscapeKey: return field_exit::Escape;
      case TabKey: return field_exit::Tab;
      case 0: break;
      default: return std::nullopt;
    }
    if (key.scanCode == scan::Up) return field_exit::Up;
    if (key.scanCode == scan::Down) return field_exit::Down;
    if (key.scanCode >= scan::F1 && key.scanCode <= scan::F10)
      return static_cast<std::int16_t>(field_exit::F1 + (key.scanCode - scan::F1));
    return std::nullopt;
  }

  void Handle(KeyPress key) {
    if (key.character == BackspaceKey) return Backspace();
    if (key.character != 0) return Type(key.character);
    switch (key.scanCode) {
      case scan::Left: if (cursor_ > left_) --cursor_; break;
      case scan::Right: if (cursor_ < right_) ++cursor_; break;
      case scan::Home: cursor_ = left_; break;
      case scan::End: End(); break;
      case scan::Del: DeleteAt(cursor_); break;
      case scan::Ins: SetInsertMode(!insertMode_); break;
      case scan::AltC: Clear(); break;
      case scan::AltR: Redraw(); break;
      default: break;
    }
  }

  void Type(std::uint8_t character) {
    if (numericOnly_ && NumericCharacters.find(static_cast<char>(character)) == std::string_view::npos)
      return;
    if (insertMode_)
      for (int c = right_; c > cursor_; --c) console_.WriteCell(row_, c, console_.ReadCell(row_, c - 1));
    const std::uint8_t shown = upperCase_ ? Capital(character) : character;
    console_.WriteCell(row_, cursor_, MakeCell(shown, CellAttribute(console_.ReadCell(row_, cursor_))));
    if (cursor_ < right_) ++cursor_;
  }

  void Backspace() {
    if (cursor_ == left_) return;
    --cursor_;
    DeleteAt(cursor_);
  }

  void DeleteAt(int at) {
    for (int c = at; c < right_; ++c) console_.WriteCell(row_, c, console_.ReadCell(row_, c + 1));
    console_.WriteCell(row_, right_, MakeCell(Blank, CellAttribute(console_.ReadCell(row_, right_))));
  }

  void End() {
    const int last = LastNonBlank();
    if (last < left_) cursor_ = left_;
    else cursor_ = last == right_ ? right_ : last + 1;
  }

  void Clear() {
    for (int c = left_; c <= right_; ++c) console_.WriteCell(row_, c, MakeCell(Blank, editColour_));
    cursor_ = left_;
  }

  void Redraw() {
    for (int c = left_; c <= right_; ++c) {
      const auto character = static_cast<std::uint8_t>(original_[static_cast<std::size_t>(c - left_)]);
      console_.WriteCell(row_, c, MakeCell(upperCase_ ? Capital(character) : character, editColour_));
    }
  }

  void SetInsertMode(bool on) {
    insertMode_ = on;
    console_.SetCursorShape(on ? CursorShape::Block : CursorShape::Underline);
    console_.SetCursorVisible(true);
  }

  std::uint8_t Character(int column) const { return CellCharacter(console_.ReadCell(row_, column)); }

  // left_ - 1 when the field is all blanks.
  int LastNonBlank() const {
    int c = right_;
    while (c >= left_ && Character(c) == Blank) --c;
    return c;
  }

  TextConsole& console_;
  Keyboard& keyboard_;
  const std::string original_;
  const bool numericOnly_;
  const bool upperCase_;
  const std::uint8_t editColour_;
  const int row_, left_, right_;
  int cursor_;
  bool insertMode_ = false;
};
}  // namespace

void FieldEditor(ProgramContext& ctx, std::string& text, std::int16_t& textLength,
                 std::int16_t& exitCode, int numericOnly, int upperCase, int doneColour,
                 int editColour, int row, int column) {
  FieldEdit edit(ctx, text, numericOnly, upperCase, editColour, row, column);
  exitCode = edit.Run();
  edit.Finish(text, textLength, doneColour);
}

}  // namespace almanor
