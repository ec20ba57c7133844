#pragma once
// Typing and editing a short text in a fixed field of one screen row.

#include <cstdint>
#include <string>

#include "platform/ConsoleKeyboard.h"

namespace almanor {

// The key that ended editing, by its exit code.
enum class FieldExit : std::int16_t {
  Return = 0,
  Up = 1,
  Escape = 2,
  Down = 3,
  Tab = 4,
  F1 = 11, F2, F3, F4, F5, F6, F7, F8, F9, F10,
};

struct FieldOptions {
  std::string text;  // the initial content; its length is the field's width (at least 1)
  bool numericOnly = false;  // only 0-9 + - . E e are typed
  bool upperCase = false;    // letters a-z shown and typed as capitals
  std::uint8_t doneColour = 0;
  std::uint8_t editColour = 0;
  int row = 1, column = 1;  // the field's first cell; the field stays within its row
};

struct FieldResult {
  std::string text;  // the field's characters, as wide as the field
  int length = 0;    // up to the last non-blank character, leading blanks included
  FieldExit exit = FieldExit::Return;
};

FieldResult FieldEditor(TextConsole& console, Keyboard& keyboard, const FieldOptions& options);

}  // namespace almanor
