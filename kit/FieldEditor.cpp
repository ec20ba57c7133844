/*
 * Edits one field in place on the text screen. The screen cells themselves hold the text being
 * edited: keys change them directly, and the result is read back from them at the end. A loop
 * waits for a key, tests first whether it leaves the field, and otherwise applies it. Finish()
 * must follow Run(), since it collects the text, repaints it in the finished colour and hides the
 * cursor.
 */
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

// The options are kept by reference and must outlive the edit. The cursor stays between left_ and
// right_, both inclusive.
class FieldEdit {
 public:
  FieldEdit(TextConsole& console, Keyboard& keyboard, const FieldOptions& options)
      : console_(console),
        keyboard_(keyboard),
        options_(options),
        row_(options.row),
        left_(options.column),
        right_(options.column + static_cast<int>(options.text.size()) - 1),
        cursor_(options.column) {}

  FieldExit Run() {
    Redraw();
    SetInsertMode(false);
    for (;;) {
      console_.PlaceCursor(row_, cursor_);
      const KeyPress key = keyboard_.WaitKey();
      if (auto exit = ExitCode(key)) return *exit;
      Handle(key);
    }
  }

  // The text keeps the field's full width with trailing blanks, while the length counts up to the
  // last non-blank cell and is 0 for a blank field.
  FieldResult Finish(FieldExit exit) {
    FieldResult result{std::string(options_.text.size(), ' '), LastNonBlank() - left_ + 1, exit};
    for (int c = left_; c <= right_; ++c) {
      result.text[static_cast<std::size_t>(c - left_)] = static_cast<char>(Character(c));
      console_.WriteCell(row_, c, MakeCell(Character(c), options_.doneColour));
    }
    console_.SetCursorVisible(false);
    return result;
  }

 private:
  static std::optional<FieldExit> ExitCode(KeyPress key) {
    switch (key.character) {
      case ReturnKey: return FieldExit::Return;
      case EscapeKey: return FieldExit::Escape;
      case TabKey: return FieldExit::Tab;
      // Character 0 marks a key known only by its scan code, which is examined below.
      case 0: break;
      default: return std::nullopt;
    }
    if (key.scanCode == scan::Up) return FieldExit::Up;
    if (key.scanCode == scan::Down) return FieldExit::Down;
    // Relies on the ten F-key exits being consecutive, like their scan codes: F3 is two past F1 in
    // both.
    if (key.scanCode >= scan::F1 && key.scanCode <= scan::F10)
      return static_cast<FieldExit>(static_cast<int>(FieldExit::F1) + (key.scanCode - scan::F1));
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
      // Puts back the text the field started with; the cursor stays where it is.
      case scan::AltR: Redraw(); break;
      default: break;
    }
  }

  void Type(std::uint8_t character) {
    if (options_.numericOnly && NumericCharacters.find(static_cast<char>(character)) == std::string_view::npos)
      return;
    // Works from the right so that each cell is read before it is overwritten, and the last
    // character drops out. Inserting x at the b of "abcd" gives "axbc".
    if (insertMode_)
      for (int c = right_; c > cursor_; --c) console_.WriteCell(row_, c, console_.ReadCell(row_, c - 1));
    const std::uint8_t shown = options_.upperCase ? Capital(character) : character;
    console_.WriteCell(row_, cursor_, MakeCell(shown, CellAttribute(console_.ReadCell(row_, cursor_))));
    // At the right edge the cursor stays, so further typing replaces the last cell.
    if (cursor_ < right_) ++cursor_;
  }

  void Backspace() {
    if (cursor_ == left_) return;
    --cursor_;
    DeleteAt(cursor_);
  }

  // Closes the gap from the left and blanks the last cell: deleting the b of "abcd" gives "acd"
  // and a blank.
  void DeleteAt(int at) {
    for (int c = at; c < right_; ++c) console_.WriteCell(row_, c, console_.ReadCell(row_, c + 1));
    console_.WriteCell(row_, right_, MakeCell(Blank, CellAttribute(console_.ReadCell(row_, right_))));
  }

  // Goes just past the text, or onto the last cell when the field is full. With "NY" in columns 10
  // to 14 the cursor lands on 12.
  void End() {
    const int last = LastNonBlank();
    if (last < left_) cursor_ = left_;
    else cursor_ = last == right_ ? right_ : last + 1;
  }

  void Clear() {
    for (int c = left_; c <= right_; ++c) console_.WriteCell(row_, c, MakeCell(Blank, options_.editColour));
    cursor_ = left_;
  }

  void Redraw() {
    for (int c = left_; c <= right_; ++c) {
      const auto character = static_cast<std::uint8_t>(options_.text[static_cast<std::size_t>(c - left_)]);
      const std::uint8_t shown = options_.upperCase ? Capital(character) : character;
      console_.WriteCell(row_, c, MakeCell(shown, options_.editColour));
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
  const FieldOptions& options_;
  const int row_, left_, right_;
  int cursor_;
  bool insertMode_ = false;
};
}  // namespace

FieldResult FieldEditor(TextConsole& console, Keyboard& keyboard, const FieldOptions& options) {
  FieldEdit edit(console, keyboard, options);
  return edit.Finish(edit.Run());
}

}  // namespace almanor
