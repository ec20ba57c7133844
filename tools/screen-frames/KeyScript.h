#pragma once
// The steps of a screen-frames run, read from its command line.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "platform/ConsoleKeyboard.h"

namespace almanor {

struct TypeKeys {
  std::vector<KeyPress> keys;
};
struct SetLocks {
  std::uint8_t flags = 0;
};
// The frame the screen shows when the program next waits for a key.
struct TakeFrame {
  std::string name;
};
using ScriptStep = std::variant<TypeKeys, SetLocks, TakeFrame>;

// text:abc  key:NAME (Enter Esc Tab Backspace Up Down Left Right Home End PgUp PgDn Ins Del
// F1-F10 Alt+LETTER)  locks:none|caps|num|caps+num  frame:NAME. Nothing for anything else.
std::optional<ScriptStep> ParseStep(std::string_view argument);

}  // namespace almanor
