#pragma once
// A keyboard read from a backend's event loop, whose empty polls block as PollPacing
// allows; a key ends a wait at once. The lock state is the backend's own.

#include "platform/model/EventLoop.h"
#include "platform/model/PollPacing.h"

namespace almanor {

class PacedKeyboard : public Keyboard {
 public:
  PacedKeyboard(EventLoop& loop, PollPacing& pacing) : loop_(loop), pacing_(pacing) {}
  std::optional<KeyPress> PollKey() override;
  KeyPress WaitKey() override;

 protected:
  PollPacing& Pacing() { return pacing_; }

 private:
  EventLoop& loop_;
  PollPacing& pacing_;
};

}  // namespace almanor
