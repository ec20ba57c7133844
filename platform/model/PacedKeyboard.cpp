/*
 * Both reads let the event loop do the waiting: a poll gives up at the noted deadline, a wait does
 * not.
 */
#include "platform/model/PacedKeyboard.h"

namespace almanor {

std::optional<KeyPress> PacedKeyboard::PollKey() {
  loop_.WaitUntil(pacing_.TakePollDeadline(), true);
  return loop_.NextKey();
}

KeyPress PacedKeyboard::WaitKey() {
  // Moments noted before this wait are dropped, so they cannot cut short a later poll.
  pacing_.TakePollDeadline();
  for (;;) {
    loop_.WaitUntil(std::nullopt, true);
    if (const auto key = loop_.NextKey()) return *key;
  }
}

}  // namespace almanor
