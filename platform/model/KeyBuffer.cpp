/*
 * A first-in, first-out queue: when full it refuses the new key and keeps the old ones, and when
 * empty it gives nothing.
 */
#include "platform/model/KeyBuffer.h"

namespace almanor {

bool KeyBuffer::Add(KeyPress key) {
  if (keys_.size() == Capacity) return false;
  keys_.push_back(key);
  return true;
}

std::optional<KeyPress> KeyBuffer::Take() {
  if (keys_.empty()) return std::nullopt;
  const KeyPress key = keys_.front();
  keys_.pop_front();
  return key;
}

}  // namespace almanor
