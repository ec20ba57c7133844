/*
 * Sorts the display hardware into a class by asking the probes in a fixed order: monochrome port
 * and Hercules retrace first, then the display combination, then the EGA information. Two entry
 * points share the classifier but keep separate results in ctx.keptProbes, one a class number and
 * the other a set of bits.
 */
#include "app/DisplayDetection.h"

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

bool MonochromeActive(DisplayProbes& probes) {
  return probes.CrtControllerPortLow() == MonochromeCrtPort;
}

// The classification after the Hercules shortcut: display combination, EGA, then the rest.
int ClassifyAdapter(DisplayProbes& probes, bool monochrome) {
  // The first match wins: an active code of 8 gives 6 while monochrome is active and 7 otherwise,
  // and EGA is then not asked.
  const DisplayCombinationAnswer combination = probes.DisplayCombination();
  if (combination.al == DisplayCombinationSupported) {
    if (combination.activeCode == VgaMonochromeDisplay) return monochrome ? 6 : 11;
    if (combination.activeCode == VgaColourDisplay) return monochrome ? 6 : 7;
  }
  const EgaInformationAnswer ega = probes.EgaInformation();
  if (ega.bl != EgaNotAnswered) {
    const bool colourMode = ega.bh == 0;
    // With both bits of 6 set, a colour answer gives 10, while a monochrome one falls through to
    // the tests below.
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
  // Class 7 gives 1 << 5 = 0x20; classes 1 and 2 have no bit and give 0.
  return displayClass >= 3 ? static_cast<std::uint16_t>(1u << (displayClass - 2)) : 0;
}

}  // namespace

bool HerculesRetraceTest(DisplayProbes& probes) {
  // Only bit 7 counts. One change ends the test at once, while a steady bit costs all 32768
  // readings.
  const std::uint8_t first = probes.ReadMonochromeStatus() & 0x80;
  for (int i = 0; i < RetraceReadings; ++i)
    if ((probes.ReadMonochromeStatus() & 0x80) != first) return true;
  return false;
}

int DetectDisplayClass(ProgramContext& ctx) {
  if (ctx.keptProbes.displayClass) return *ctx.keptProbes.displayClass;
  DisplayProbes& probes = ctx.platform.probes;
  const bool monochrome = MonochromeActive(probes);
  const int found = monochrome && HerculesRetraceTest(probes) ? 2 : ClassifyAdapter(probes, monochrome);
  ctx.keptProbes.displayClass = found;
  return found;
}

std::uint16_t DetectAdapterFlags(ProgramContext& ctx) {
  // Zero stands for not yet known, so a machine that yields zero is probed again on the next call.
  if (ctx.keptProbes.adapterFlags != 0) return ctx.keptProbes.adapterFlags;
  DisplayProbes& probes = ctx.platform.probes;
  std::uint16_t flags = HerculesRetraceTest(probes) ? HerculesBit : 0;
  flags |= ClassBit(ClassifyAdapter(probes, MonochromeActive(probes)));
  ctx.keptProbes.adapterFlags = flags;
  return flags;
}

bool HerculesDriverPresent(DisplayProbes& probes) {
  constexpr std::uint8_t Asked = 0xFF;
  return probes.VideoServiceEF(Asked) != Asked;
}

bool ResetMouse(Mouse& mouse) { return mouse.Reset(); }

}  // namespace almanor
