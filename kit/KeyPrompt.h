#pragma once
// Waiting for one of the answer keys.

#include <cstdint>

#include "records/ProgramContext.h"

namespace almanor {

// The answers, by the value KeyPrompt leaves in KeyCode.
enum class Answer : std::uint16_t {
  Yes = 89,
  No = 78,
  Quit = 81,
  Return = 13,
  Escape = 27,
  FunctionKey = 251,  // F1 or F10
};

// Hides the cursor and waits for Y, N, Q (either case), Return, Esc, F1 or F10; answers
// the key and leaves it in KeyCode (0 while the wait lasts).
Answer KeyPrompt(ProgramContext& ctx);

}  // namespace almanor
