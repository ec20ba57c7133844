#pragma once
// The window's key and text events turned into PC keys, as the BIOS gives them:
//   - characters come from text input, so that the keyboard's layout decides them; those
//     code page 437 has arrive as its codes, others are dropped;
//   - Return, Esc, Backspace and Tab, the cursor and editing keys and F1-F12 (with their
//     Shift, Ctrl and Alt forms) and the keypad come from the key itself (the keypad by
//     Num Lock, with Shift reversing it);
//   - Alt with a letter or digit gives its scan code, Ctrl with a letter its control code.
// Alt with a key is settled by the text that follows it: the key's own character, or none,
// is Alt with it; another character is one the layout puts on that key (AltGr).
// Alt+Enter and Ctrl+F5 belong to the window and never reach the program. At most fifteen
// keys wait, as in the PC's keyboard buffer: a flood of them (a long paste, typing faster
// than the program reads) ends as soon as it stops arriving.

#include <SDL_keyboard.h>

#include <cstdint>
#include <optional>
#include <string_view>

#include "platform/ConsoleKeyboard.h"
#include "platform/model/KeyBuffer.h"

namespace almanor {

enum class WindowCommand { ToggleFullScreen, SaveScreenshot };

class KeyTranslator {
 public:
  // A key went down; a command for the window, or nothing.
  std::optional<WindowCommand> KeyDown(const SDL_Keysym& key);
  // Text typed (UTF-8).
  void Text(std::string_view utf8);
  // No more events for now: a key still waiting for its text is taken as it is.
  void Settle();

  bool HasKey() const { return !keys_.Empty(); }
  std::optional<KeyPress> NextKey() { return keys_.Take(); }

 private:
  std::optional<KeyPress> OwnKey(const SDL_Keysym& key) const;

  KeyBuffer keys_;
  std::optional<char> altKey_;  // Alt with this letter or digit went down; its text decides
  bool textTaken_ = false;      // the last key gave its own character; text for it is dropped
};

// The BIOS lock flags (CapsLockFlag, NumLockFlag) of SDL's modifier state.
std::uint8_t LockFlagsOf(Uint16 modifiers);

}  // namespace almanor
