#include "platform/window/WindowPlatform.h"

namespace almanor {

WindowPlatform::WindowPlatform(Printer& printer, Speaker& speaker)
    : services_{screen_, keyboard_, probes_, mouse_, clock_, speaker, printer, files_, graphics_} {
  planes_.onTextMode = [this](bool keep) {
    if (!keep) screen_.SelectTextMode();
  };
}

}  // namespace almanor
