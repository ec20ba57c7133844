#pragma once
// What the display probes and the mouse driver answer in a terminal: a colour VGA on the
// colour controller, no Hercules card or driver, and no mouse.

#include "platform/ConsoleKeyboard.h"

namespace almanor {

class ColourVgaProbes : public DisplayProbes, public Mouse {
 public:
  std::uint8_t CrtControllerPortLow() override { return ColourControllerPortLow; }
  DisplayCombinationAnswer DisplayCombination() override {
    return {DisplayCombinationSupported, VgaAnalogueColour};
  }
  EgaInformationAnswer EgaInformation() override { return {ColourMode, EgaMemory256K, EgaSwitches}; }
  std::uint8_t ReadMonochromeStatus() override { return 0; }  // no retrace bit ever toggles
  std::uint8_t VideoServiceEF(std::uint8_t dl) override { return dl; }
  bool Reset() override { return false; }
  void HidePointer() override {}
  void ShowPointer() override {}

 private:
  static constexpr std::uint8_t ColourControllerPortLow = 0xD4;
  static constexpr std::uint8_t DisplayCombinationSupported = 0x1A;
  static constexpr std::uint8_t VgaAnalogueColour = 8;
  static constexpr std::uint8_t ColourMode = 0;
  static constexpr std::uint8_t EgaMemory256K = 0x03;
  static constexpr std::uint8_t EgaSwitches = 0x09;
};

}  // namespace almanor
