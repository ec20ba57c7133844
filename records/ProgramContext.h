#pragma once
// The run's program-wide records and settings, and the platform; every operation of the
// program that needs more than one service takes it by reference.

#include <cstdint>
#include <string>

#include "platform/Platform.h"
#include "records/DisplayProfile.h"
#include "records/KeptProbeResults.h"
#include "records/PictureReader.h"
#include "records/PrinterChannelState.h"
#include "records/ScreenCache.h"
#include "records/SharedTexts.h"
#include "records/ShownState.h"
#include "records/StateFacts.h"

namespace almanor {

struct ProgramContext {
  explicit ProgramContext(Platform& p) : platform(p) {}
  // A copy would drive the same devices as the original while keeping records of its own.
  ProgramContext(const ProgramContext&) = delete;
  ProgramContext& operator=(const ProgramContext&) = delete;

  Platform& platform;

  DisplayProfile displayProfile;
  KeptProbeResults keptProbes;
  SharedTexts texts;
  bool chimeSwitch = true;        // ChimeSwitch: ON at the start of the run
  std::uint16_t keyCode = 0;      // KeyCode: the latest KeyPrompt answer
  bool delayCalibrated = false;   // set by the first curtain of the run
  ScreenCache screenCache;

  StateFacts stateFacts;
  long stateLoads = 0;  // every StateLoader call, for the cost of the lists
  ShownState shownState;

  std::string printerDevice;
  PrinterChannelState printerChannel;
  std::int16_t reportPageCounter = 0;

  PictureReader pictureReader;
  std::uint8_t currentVideoMode = 0;
};

}  // namespace almanor
