#pragma once
// A headless platform in a temporary directory whose graphics display notes every
// access outside the 640x480 screen.

#include <gtest/gtest.h>

#include "platform/headless/HeadlessPlatform.h"
#include "records/ProgramContext.h"
#include "tests/pictures/PcxTestFiles.h"

namespace almanor::testing {

class WatchedPlanes : public VgaPlanes {
 public:
  std::uint8_t ReadByte(std::uint32_t offset) override {
    if (offset >= PlaneBytes) ++outsideAccesses;
    return VgaPlanes::ReadByte(offset);
  }
  void WriteByte(std::uint32_t offset, std::uint8_t value) override {
    if (offset >= PlaneBytes) ++outsideAccesses;
    ++writes;
    VgaPlanes::WriteByte(offset, value);
  }
  void SetPlaneEnable(std::uint8_t mask) override {
    if (mask > 0x0F) ++outsideAccesses;
    VgaPlanes::SetPlaneEnable(mask);
  }
  long outsideAccesses = 0;
  long writes = 0;
};

class PictureTestBench : public ::testing::Test {
 protected:
  PictureTestBench() { graphics.onTextMode = platform.graphics.onTextMode; }
  void TearDown() override {
    EXPECT_EQ(graphics.outsideAccesses, 0) << "display memory outside the screen was accessed";
    EXPECT_EQ(platform.files.OpenCount(), 0) << "a picture file was left open";
  }

  // Fills every plane byte of the screen with the value, through the display itself.
  void FillScreen(std::uint8_t value) {
    graphics.SetPlaneEnable(0x0F);
    for (std::uint32_t i = 0; i < PlaneBytes; ++i) graphics.WriteByte(i, value);
  }

  TempDirectory directory;
  HeadlessPlatform platform{directory.Name()};
  WatchedPlanes graphics;
  Platform services{platform.screen, platform.keys,    platform.probes, platform.probes, platform.clock,
                    platform.speaker, platform.printer, platform.files,  graphics};
  ProgramContext ctx{services};
};

}  // namespace almanor::testing
