/*
 * Turns key events, typed text and deletions into key presses in one buffer, in the order they
 * come, and notes the modifier and lock state beside them.
 */
#include "platform/web/PageInput.h"

#include "platform/model/CodePage437.h"

namespace almanor {

namespace {
constexpr KeyPress Backspace{8, 0};
constexpr char32_t LineEnd = U'\n';
constexpr KeyPress Return{13, 0};
}  // namespace

bool PageInput::KeyDown(const BrowserKey& key) {
  NoteState(key.state);
  const TranslatedKey translated = TranslateKey(key);
  if (translated.press) keys_.Add(*translated.press);
  return translated.keepFromBrowser;
}

void PageInput::Typed(std::u32string_view text) {
  for (const char32_t character : text) {
    if (character == LineEnd) {
      keys_.Add(Return);
      continue;
    }
    // Bytes below the space would read as control keys, so they are dropped too; é goes in as 130.
    if (const auto byte = UnicodeToCodePage437(character); byte && *byte >= ' ') keys_.Add({*byte, 0});
  }
}

void PageInput::Deleted(int count) {
  for (int i = 0; i < count; ++i) keys_.Add(Backspace);
}

void PageInput::NoteState(unsigned state) {
  if (LockFlagsOf(state) != LockFlagsOf(state_)) locksChanged_ = true;
  state_ = state;
}

bool PageInput::Arrived() {
  const bool arrived = !keys_.Empty() || locksChanged_;
  // A lock change is reported once, but a waiting key on each call until it is taken.
  locksChanged_ = false;
  return arrived;
}

}  // namespace almanor
