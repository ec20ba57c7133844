#pragma once
// The keys that wait for the program, as the PC's keyboard buffer holds them: fifteen at
// most, in order; a key that arrives while it is full is lost, so a flood of input (a
// long paste) ends as soon as it stops arriving.

#include <cstddef>
#include <deque>
#include <optional>

#include "platform/ConsoleKeyboard.h"

namespace almanor {

class KeyBuffer {
 public:
  static constexpr std::size_t Capacity = 15;

  // False when the key was lost to a full buffer.
  bool Add(KeyPress key);
  std::optional<KeyPress> Take();
  bool Empty() const { return keys_.empty(); }
  std::size_t Size() const { return keys_.size(); }

 private:
  std::deque<KeyPress> keys_;
};

}  // namespace almanor
