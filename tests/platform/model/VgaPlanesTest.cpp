/*
 * Checks a model of VGA plane memory: how a written byte is combined with the latches and
 * registers, and how mode switches, palette registers and DAC entries decide what is shown. Put
 * fills the planes and At looks at them directly. Order matters for the latches: ReadByte loads
 * them, and a later WriteByte may mix them in.
 */
#include "platform/model/VgaPlanes.h"

#include <gtest/gtest.h>

namespace almanor {
namespace {

struct Planes {
  std::uint8_t p0, p1, p2, p3;
  bool operator==(const Planes&) const = default;
};

Planes At(const VgaPlanes& v, std::uint32_t offset) {
  return {v.PlaneByte(0, offset), v.PlaneByte(1, offset), v.PlaneByte(2, offset), v.PlaneByte(3, offset)};
}

// Puts one byte per plane at the offset.
void Put(VgaPlanes& v, std::uint32_t offset, Planes bytes) {
  const std::uint8_t values[] = {bytes.p0, bytes.p1, bytes.p2, bytes.p3};
  for (int p = 0; p < 4; ++p) {
    // One plane is enabled at a time, 0x04 for plane 2, so the same offset takes four different
    // bytes. This needs write mode 0 and a full bit mask, as after construction or a mode switch.
    v.SetPlaneEnable(static_cast<std::uint8_t>(1 << p));
    v.WriteByte(offset, values[p]);
  }
  v.SetPlaneEnable(0x0F);
}

TEST(VgaPlanes, WriteModesFollowTheGraphicsController) {
  const Planes before{0xF0, 0x0F, 0xCC, 0x33};
  struct Case {
    const char* what;
    std::function<void(VgaPlanes&)> setUp;
    std::uint8_t value;
    Planes expected;
  } cases[] = {
      {"mode 0 replaces all enabled planes", [](VgaPlanes&) {}, 0xA5, {0xA5, 0xA5, 0xA5, 0xA5}},
      {"plane enable limits the planes", [](VgaPlanes& v) { v.SetPlaneEnable(0x05); }, 0xA5, {0xA5, 0x0F, 0xA5, 0x33}},
      {"bit mask keeps the latched bits", [](VgaPlanes& v) { v.SetBitMask(0xF0); }, 0x00, {0x00, 0x0F, 0x0C, 0x03}},
      {"set/reset replaces the data", [](VgaPlanes& v) { v.SetEnableSetReset(0x0F), v.SetSetReset(0x05); }, 0x12,
       {0xFF, 0x00, 0xFF, 0x00}},
      {"set/reset on some planes only", [](VgaPlanes& v) { v.SetEnableSetReset(0x03), v.SetSetReset(0x01); }, 0x12,
       {0xFF, 0x00, 0x12, 0x12}},
      {"rotation", [](VgaPlanes& v) { v.SetRotate(1); }, 0x03, {0x81, 0x81, 0x81, 0x81}},
      {"AND with the latches", [](VgaPlanes& v) { v.SetFunction(LogicalFunction::And); }, 0x3C, {0x30, 0x0C, 0x0C, 0x30}},
      {"OR with the latches", [](VgaPlanes& v) { v.SetFunction(LogicalFunction::Or); }, 0x3C, {0xFC, 0x3F, 0xFC, 0x3F}},
      {"XOR with the latches", [](VgaPlanes& v) { v.SetFunction(LogicalFunction::Xor); }, 0x3C, {0xCC, 0x33, 0xF0, 0x0F}},
      {"mode 2 spreads the colour bits", [](VgaPlanes& v) { v.SetWriteMode(2); }, 0x0A, {0x00, 0xFF, 0x00, 0xFF}},
      {"mode 2 through the bit mask", [](VgaPlanes& v) { v.SetWriteMode(2), v.SetBitMask(0x81); }, 0x0A,
       {0x70, 0x8F, 0x4C, 0xB3}},
      {"mode 2 ignores rotation", [](VgaPlanes& v) { v.SetWriteMode(2), v.SetRotate(3); }, 0x01, {0xFF, 0, 0, 0}},
  };
  for (const auto& c : cases) {
    VgaPlanes v;
    Put(v, 100, before);
    // Loads the latches with the bytes of before. The case's registers are set only afterwards, so
    // that Put runs with the defaults.
    v.ReadByte(100);
    c.setUp(v);
    // With mode 2 and mask 0x81, value 0x0A has bits 1 and 3 set: planes 1 and 3 get ones in the
    // masked bits (0x0F becomes 0x8F), planes 0 and 2 zeros (0xF0 becomes 0x70), and the other
    // bits come from the latches.
    v.WriteByte(100, c.value);
    EXPECT_EQ(At(v, 100), c.expected) << c.what;
  }
}

TEST(VgaPlanes, TheLatchesHoldTheLastByteRead) {
  VgaPlanes v;
  Put(v, 7, {0x11, 0x22, 0x44, 0x88});
  // Offset 8 is written but never read, so its 0xFF would turn up at offset 9 if writes loaded the
  // latches.
  Put(v, 8, {0xFF, 0xFF, 0xFF, 0xFF});
  EXPECT_EQ(v.ReadByte(7), 0x11);
  v.SetBitMask(0x00);
  v.WriteByte(9, 0xFF);  // a write with no mask bits copies the latches
  EXPECT_EQ(At(v, 9), (Planes{0x11, 0x22, 0x44, 0x88}));
}

TEST(VgaPlanes, OffsetsBeyondTheScreenAreIgnored) {
  VgaPlanes v;
  v.WriteByte(PlaneBytes, 0xFF);
  v.WriteByte(0xFFFFFFFF, 0xFF);
  EXPECT_EQ(v.ReadByte(PlaneBytes), 0);
  for (std::uint32_t i = 0; i < PlaneBytes; ++i) ASSERT_EQ(At(v, i), (Planes{0, 0, 0, 0}));
}

TEST(VgaPlanes, ModeSwitchesClearOrKeepMemoryAndResetTheRegisters) {
  VgaPlanes v;
  std::vector<bool> textModes;
  v.onTextMode = [&](bool keep) { textModes.push_back(keep); };
  v.SetVideoMode(video_mode::Graphics640x480, false);
  EXPECT_TRUE(v.InGraphicsMode());
  Put(v, 0, {1, 2, 3, 4});
  v.SetPaletteRegister(1, 0x3F);
  v.SetDacRegister(2, 1, 2, 3);
  v.SetBitMask(0x0F);
  v.SetWriteMode(2);
  v.SetPlaneEnable(0x01);
  // The same mode again, now with keep set: the plane bytes survive while the registers changed
  // above return to their defaults.
  v.SetVideoMode(video_mode::Graphics640x480, true);
  EXPECT_EQ(At(v, 0), (Planes{1, 2, 3, 4}));
  EXPECT_EQ(v.PaletteRegister(1), 1);
  EXPECT_EQ(v.Dac(2), (Rgb6{0, 42, 0}));
  EXPECT_EQ(v.BitMask(), 0xFF);
  EXPECT_EQ(v.WriteMode(), 0);
  EXPECT_EQ(v.PlaneEnable(), 0x0F);
  EXPECT_TRUE(textModes.empty());
  v.SetVideoMode(video_mode::Text80, true);
  v.SetVideoMode(video_mode::Graphics640x480, false);
  EXPECT_EQ(At(v, 0), (Planes{0, 0, 0, 0}));
  v.SetVideoMode(video_mode::Text40, false);
  EXPECT_FALSE(v.InGraphicsMode());
  // Only the two text switches are reported, each with its own keep flag; the three graphics
  // switches add nothing.
  EXPECT_EQ(textModes, (std::vector<bool>{true, false}));
}

TEST(VgaPlanes, DefaultPaletteShowsTheSixteenStandardColours) {
  VgaPlanes v;
  v.SetVideoMode(video_mode::Graphics640x480, false);
  const Rgb6 expected[16] = {{0, 0, 0},    {0, 0, 42},   {0, 42, 0},   {0, 42, 42},  {42, 0, 0},   {42, 0, 42},
                             {42, 21, 0},  {42, 42, 42}, {21, 21, 21}, {21, 21, 63}, {21, 63, 21}, {21, 63, 63},
                             {63, 21, 21}, {63, 21, 63}, {63, 63, 21}, {63, 63, 63}};
  for (int colour = 0; colour < 16; ++colour) {
    v.SetWriteMode(2);
    // Colour 6 is binary 0110: planes 1 and 2 get 0xFF, planes 0 and 3 get 0, and the pixel reads
    // back as 6, shown as {42, 21, 0}.
    v.WriteByte(0, static_cast<std::uint8_t>(colour));
    EXPECT_EQ(v.PixelValue(3, 0), colour);
    EXPECT_EQ(v.PixelColour(3, 0), expected[colour]) << colour;
  }
}

TEST(VgaPlanes, PaletteAndDacRegistersKeepSixBits) {
  VgaPlanes v;
  v.SetVideoMode(video_mode::Graphics640x480, false);
  v.SetPaletteRegister(4, 0xC9);
  // Only the low six bits stay: 0xFF becomes 63 and 64 becomes 0, as 0xC9 becomes 0x09 above.
  v.SetDacRegister(9, 0xFF, 64, 63);
  EXPECT_EQ(v.PaletteRegister(4), 0x09);
  EXPECT_EQ(v.Dac(9), (Rgb6{63, 0, 63}));
  v.SetWriteMode(2);
  v.WriteByte(0, 4);
  // Pixel value 4 picks palette register 4, whose 9 picks the DAC entry set above.
  EXPECT_EQ(v.PixelColour(0, 0), (Rgb6{63, 0, 63}));
}

}  // namespace
}  // namespace almanor
