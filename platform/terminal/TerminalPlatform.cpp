#include "platform/terminal/TerminalPlatform.h"

#include <cstdlib>

namespace almanor {

namespace {
constexpr char GraphicsVariable[] = "ALMANOR_GRAPHICS";
}  // namespace

std::uint8_t TerminalKeyboard::LockFlags() {
  const auto flags = session_.LockFlags();
  if (!flags) return 0;
  Pacing().NoteRead(MonotonicNanoseconds() + LockRecheckNanoseconds);
  return *flags;
}

TerminalPlatform::TerminalPlatform(Printer& printer, Speaker& speaker)
    : session_(screen_, graphics_, ParseGraphicsSetting(std::getenv(GraphicsVariable))),
      services_{screen_, keyboard_, probes_, mouse_, clock_, speaker, printer, files_, graphics_} {
  planes_.onTextMode = [this](bool keep) {
    if (!keep) screen_.SelectTextMode();
  };
}

}  // namespace almanor
