#pragma once
// Everything the program does to the machine goes through these services.

#include "platform/ClockSound.h"
#include "platform/ConsoleKeyboard.h"
#include "platform/GraphicsDisplay.h"
#include "platform/PrinterFiles.h"

namespace almanor {

// A backend owns the services; the program sees them through this set of references.
struct Platform {
  TextConsole& console;
  Keyboard& keyboard;
  DisplayProbes& probes;
  Mouse& mouse;
  Clock& clock;
  Speaker& speaker;
  Printer& printer;
  Files& files;
  GraphicsDisplay& graphics;
};

}  // namespace almanor
