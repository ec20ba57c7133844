#pragma once
// The run's program-wide records and settings, and the platform; every operation of the
// program takes it by reference.

#include <cstdint>
#include <string>

#include "records/StateFacts.h"
#include "records/PictureReader.h"
#include "platform/Platform.h"
#include "printer/PrinterChannel.h"
#include "records/DisplayProfile.h"
#include "records/ScreenImage.h"

namespace almanor {

struct ProgramContext {
  explicit ProgramContext(Platform& p) : platform(p) {}

  Platform& platform;

  DisplayProfile displayProfile;
  DisplayDetection displayDetection;
  SharedTexts texts;
  bool chimeSwitch = true;          // ChimeSwitch: ON at the start of the run
  std::uint16_t keyCode = 0;        // KeyCode: the latest KeyPrompt answer
  std::int64_t delayCalibration = 0;  // 0 until the first curtain measures it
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
