#pragma once
// Typing and editing a short text in a fixed field of one screen row.

#include <cstdint>
#include <string>

#include "records/ProgramContext.h"

namespace almanor {

// The keys that end editing.
namespace field_exit {
constexpr std::int16_t Return = 0;
constexpr std::int16_t Up = 1;
constexpr std::int16_t Escape = 2;
constexpr std::int16_t Down = 3;
constexpr std::int16_t Tab = 4;
constexpr std::int16_t F1 = 11;  // F1 to F10 give 11 to 20
}  // namespace field_exit

// The field is text.size() cells from (row, column). On return text holds the field's
// characters, textLength counts up to the last non-blank one (leading blanks included),
// and exitCode names the key that ended editing.
void FieldEditor(ProgramContext& ctx, std::string& text, std::int16_t& textLength,
                 std::int16_t& exitCode, int numericOnly, int upperCase, int doneColour,
                 int editColour, int row, int column);

}  // namespace almanor
