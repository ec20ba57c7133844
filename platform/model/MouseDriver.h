#pragma once
// The mouse driver's pointer: a reset hides it, and it shows only while every hide has
// been matched by a show, as the driver's hide count works.

#include "platform/ConsoleKeyboard.h"

namespace almanor {

class MouseDriver : public Mouse {
 public:
  // present: whether a driver answers the reset at all.
  explicit MouseDriver(bool present) : present_(present) {}

  bool Reset() override {
    hideCount_ = present_ ? 1 : 0;
    return present_;
  }
  void HidePointer() override { ++hideCount_; }
  void ShowPointer() override {
    if (hideCount_ > 0) --hideCount_;
  }

  bool PointerShown() const { return hideCount_ == 0; }

 private:
  bool present_;
  int hideCount_ = 0;
};

}  // namespace almanor
