#include "app/StartUp.h"

namespace almanor {

namespace {

constexpr std::uint8_t MonochromeCrtPort = 0xB4;
constexpr std::uint8_t DisplayCombinationSupported = 0x1A;
constexpr std::uint8_t VgaMonochromeDisplay = 7;
constexpr std::uint8_t VgaColourDisplay = 8;
constexpr std::uint8_t McgaMonochromeDisplay = 0x0B;
constexpr std::uint8_t EgaNotAnswered = 0x10;
constexpr int RetraceReadings = 32768;
constexpr std::uint16_t HerculesBit = 1;

bool MonochromeActive(ProgramContext& ctx) {
  return ctx.platform.probes.CrtControllerPortLow() == MonochromeCrtPort;
}

// The classification after the Hercules shortcut: display combination, EGA, then the rest.
int ClassifyAdapter(ProgramContext& ctx, bool monochrome) {
  DisplayProbes& probes = ctx.platform.probes;
  const DisplayCombinationAnswer combination = probes.DisplayCombination();
  if (combination.al == DisplayCombinationSupported) {
    if (combination.activeCode == VgaMonochromeDisplay) return monochrome ? 6 : 11;
    if (combination.activeCode == VgaColourDisplay) return monochrome ? 6 : 7;
  }
  const EgaInformationAnswer ega = probes.EgaInformation();
  if (ega.bl != EgaNotAnswered) {
    const bool colourMode = ega.bh == 0;
    if ((ega.cl & 6) == 6) {
      if (colourMode) return 10;
    } else {
      return colourMode ? 5 : 4;
    }
  }
  if (monochrome) return 1;
  const DisplayCombinationAnswer again = probes.DisplayCombination();
  if (again.al != DisplayCombinationSupported) return 3;
  return again.activeCode == McgaMonochromeDisplay ? 8 : 9;
}

std::uint16_t ClassBit(int displayClass) {
  return displayClass >= 3 ? static_cast<std::uint16_t>(1u << (displayClass - 2)) : 0;
}

}  // namespace

bool HerculesRetraceTest(ProgramContext& ctx) {
  DisplayProbes& probes = ctx.platform.probes;
  const std::uint8_t first = probes.ReadMonochromeStatus() & 0x80;
  for (int i = 0; i < RetraceReadings; ++i)
    if ((probes.ReadMonochromeStatus() & 0x80) != first) return true;
  return false;
}

int DetectDisplayClass(ProgramContext& ctx) {
  if (ctx.displayDetection.displayClass) return *ctx.displayDetection.displayClass;
  const bool monochrome = MonochromeActive(ctx);
  const int found = monochrome && HerculesRetraceTest(ctx) ? 2 : ClassifyAdapter(ctx, monochrome);
  ctx.displayDetection.displayClass = found;
  return found;
}

std::uint16_t DetectAdapterFlags(ProgramContext& ctx) {
  if (ctx.displayDetection.adapterFlags != 0) return ctx.displayDetection.adapterFlags;
  std::uint16_t flags = HerculesRetraceTest(ctx) ? HerculesBit : 0;
  flags |= ClassBit(ClassifyAdapter(ctx, MonochromeActive(ctx)));
  ctx.displayDetection.adapterFlags = flags;
  return flags;
}

bool HerculesDriverPresent(ProgramContext& ctx) {
  constexpr std::uint8_t Asked = 0xFF;
  return ctx.platform.probes.VideoServiceEF(Asked) != Asked;
}

int ResetMouse(ProgramContext& ctx) { return ctx.platform.mouse.Reset() == -1 ? -1 : 0; }

}  // namespace almanor
