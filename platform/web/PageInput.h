#pragma once
// What the page's events leave for the program: keys in the PC's fifteen-key buffer (a key
// arriving while it is full is lost) and the keyboard's latest modifier and lock state.
// Keys come as key events, or as text from keyboards that send no usable key events (a
// phone's, a finished composition).

#include <optional>
#include <string_view>

#include "platform/model/KeyBuffer.h"
#include "platform/web/KeyTranslation.h"

namespace almanor {

class PageInput {
 public:
  // Answers whether the browser must leave the key alone.
  bool KeyDown(const BrowserKey& key);
  // Each character as the key that types it; those code page 437 lacks are dropped.
  void Typed(std::u32string_view text);
  // Characters deleted before the caret, each as Backspace.
  void Deleted(int count);
  void NoteState(unsigned state);

  std::optional<KeyPress> Take() { return keys_.Take(); }
  // A key waits, or the lock state changed since the last call.
  bool Arrived();
  bool KeysWaiting() const { return !keys_.Empty(); }
  unsigned State() const { return state_; }

 private:
  KeyBuffer keys_;
  unsigned state_ = 0;
  bool locksChanged_ = false;
};

}  // namespace almanor
