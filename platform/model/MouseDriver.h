#pragma once
// A mouse driver that is there: the reset answers it and hides the pointer, which shows
// only while every hide has been matched by a show, as the driver's hide count works.

#include "platform/ConsoleKeyboard.h"

namespace almanor {

class MouseDriver : public Mouse {
 public:
  bool Reset() override {
    hideCount_ = 1;
    return true;
  }
  void HidePointer() override { ++hideCount_; }
  void ShowPointer() override {
    if (hideCount_ > 0) --hideCount_;
  }

  bool PointerShown() const { return hideCount_ == 0; }

 private:
  int hideCount_ = 0;
};

}  // namespace almanor
