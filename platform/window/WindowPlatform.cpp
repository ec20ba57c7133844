/*
 * Connects the devices by reference, so the header's member order matters: screens_ and mouse_
 * must exist before session_ uses them.
 */
#include "platform/window/WindowPlatform.h"

namespace almanor {

WindowPlatform::WindowPlatform(Printer& printer, Speaker& speaker, StatusNotice& notice, TickMoment& ticks)
    : session_(screens_.text, screens_.graphics, mouse_, notice),
      clock_(session_, pacing_, ticks),
      services_{screens_.text, keyboard_, probes_, mouse_, clock_, speaker, printer, files_, screens_.graphics} {}

}  // namespace almanor
