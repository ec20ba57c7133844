#pragma once
// The screen a real display shows: the text screen and the graphics planes (with their
// count of changes), joined as on the PC, where setting a text mode clears the text
// screen unless its memory is kept.

#include "platform/model/ObservedGraphics.h"
#include "platform/model/TextScreenModel.h"
#include "platform/model/VgaPlanes.h"

namespace almanor {

struct ScreenModels {
  ScreenModels() {
    planes.onTextMode = [this](bool keep) {
      if (!keep) text.SelectTextMode();
    };
  }
  // The planes' hook points at this one.
  ScreenModels(const ScreenModels&) = delete;
  ScreenModels& operator=(const ScreenModels&) = delete;

  TextScreenModel text;
  VgaPlanes planes;
  ObservedGraphics graphics{planes};
};

}  // namespace almanor
