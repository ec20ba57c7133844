/*
 * Waits until one of the answer keys comes, then reports it both as the return value and in
 * ctx.keyCode. Each key goes from WaitForKey through AnswerOf, which maps it to an answer or to
 * nothing. Keys that map to nothing are dropped and the wait starts again.
 */
#include "kit/KeyPrompt.h"

#include <optional>

#include "kit/ColourRoles.h"
#include "kit/LockIndicators.h"

namespace almanor {

namespace {

// Only the function keys themselves answer F1: a typed character 251 is no answer.
std::optional<Answer> AnswerOf(KeyPress key) {
  // Character 0 marks a key known by its scan code alone, so it is settled before the character
  // switch.
  if (key.character == 0)
    return key.scanCode == scan::F1 || key.scanCode == scan::F10 ? std::optional(Answer::FunctionKey)
                                                                 : std::nullopt;
  switch (key.character) {
    case 'Y': case 'y': return Answer::Yes;
    case 'N': case 'n': return Answer::No;
    case 'Q': case 'q': return Answer::Quit;
    case '\r': return Answer::Return;
    case '\x1b': return Answer::Escape;
    default: return std::nullopt;
  }
}

KeyPress WaitForKey(Keyboard& keyboard) {
  for (;;)
    if (const auto key = keyboard.PollKey()) return *key;
}

}  // namespace

Answer KeyPrompt(ProgramContext& ctx) {
  TextConsole& console = ctx.platform.console;
  console.SetCursorVisible(false);
  ctx.keyCode = 0;
  for (;;) {
    // Redrawn before each wait, so a dropped key also refreshes the indicators.
    LockIndicators(console, ctx.platform.keyboard);
    if (const auto answer = AnswerOf(WaitForKey(ctx.platform.keyboard))) {
      ctx.keyCode = static_cast<std::uint16_t>(*answer);
      SelectColours(console, colour::Normal);
      return *answer;
    }
  }
}

}  // namespace almanor
