/*
 * Builds the terminal's devices around one session and one pacing object, then bundles them with
 * the caller's printer and speaker as the program's services.
 */
#include "platform/terminal/TerminalPlatform.h"

#include <cstdlib>

namespace almanor {

namespace {
constexpr char GraphicsVariable[] = "ALMANOR_GRAPHICS";
}  // namespace

std::uint8_t TerminalKeyboard::LockFlags() {
  // An unknown lock state reads as no locks on and schedules no re-check.
  const auto flags = session_.LockFlags();
  if (!flags) return 0;
  Pacing().NoteRead(MonotonicNanoseconds() + LockRecheckNanoseconds);
  return *flags;
}

TerminalPlatform::TerminalPlatform(Printer& printer, Speaker& speaker, StatusNotice& notice, TickMoment& ticks)
    : session_(screens_.text, screens_.graphics, ParseGraphicsSetting(std::getenv(GraphicsVariable)), notice),
      clock_(session_, pacing_, ticks),
      services_{screens_.text, keyboard_, probes_, probes_, clock_, speaker, printer, files_, screens_.graphics} {}

}  // namespace almanor
