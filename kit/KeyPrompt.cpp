#include <cctype>
#include <string>

#include "kit/KeyInput.h"

namespace almanor {

namespace {

constexpr int StatusRow = 25;
constexpr int CapsColumn = 69;
constexpr int NumColumn = 75;

void ShowIndicator(TextConsole& console, int column, bool on, std::string_view label) {
  console.PlaceCursor(StatusRow, column);
  if (on) {
    console.SelectColours(0, 7);
    console.Print(label, false);
  } else {
    console.SelectColours(7, 0);
    console.Print("     ", false);
  }
}

// An ordinary key gives its character code, an extended key its scan code x 256.
std::uint16_t KeyValue(KeyPress key) {
  return key.character != 0 ? key.character : static_cast<std::uint16_t>(key.scanCode << 8);
}

constexpr std::uint16_t F1Value = scan::F1 << 8;
constexpr std::uint16_t F10Value = scan::F10 << 8;

}  // namespace

void LockIndicators(ProgramContext& ctx) {
  TextConsole& console = ctx.platform.console;
  const std::uint8_t flags = ctx.platform.keyboard.LockFlags();
  const CursorPosition where = console.Cursor();
  ShowIndicator(console, CapsColumn, flags & CapsLockFlag, " CAP ");
  ShowIndicator(console, NumColumn, flags & NumLockFlag, " NUM ");
  console.PlaceCursor(where.row, where.column);
  console.SelectColours(7, 0);
}

void KeyPrompt(ProgramContext& ctx) {
  ctx.platform.console.SetCursorVisible(false);
  ctx.keyCode = 0;
  for (;;) {
    LockIndicators(ctx);
    std::optional<KeyPress> key;
    while (!key) key = ctx.platform.keyboard.PollKey();
    std::uint16_t value = KeyValue(*key);
    if (value == F1Value || value == F10Value) value = key_code::FunctionKey;
    if (value < 256) value = static_cast<std::uint16_t>(std::toupper(value));
    if (value == key_code::FunctionKey || value == key_code::Escape || value == key_code::Return ||
        value == key_code::Yes || value == key_code::No || value == key_code::Quit) {
      ctx.keyCode = value;
      ctx.platform.console.SelectColours(7, 0);
      return;
    }
  }
}

}  // namespace almanor
