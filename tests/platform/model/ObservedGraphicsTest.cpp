/*
 * Checks a wrapper that hands graphics calls on to the planes and raises a generation count for
 * those that can alter the picture. One test watches the count, the other makes calls through the
 * wrapper and reads their effect from the planes themselves.
 */
#include <gtest/gtest.h>

#include <functional>

#include "platform/model/ObservedGraphics.h"

namespace almanor {
namespace {

TEST(ObservedGraphics, CountsWhatChangesThePictureAndNothingElse) {
  struct Case {
    const char* what;
    std::function<void(ObservedGraphics&)> act;
    bool changes;
  };
  const Case cases[] = {
      {"a mode", [](ObservedGraphics& g) { g.SetVideoMode(video_mode::Graphics640x480, false); }, true},
      {"a byte written", [](ObservedGraphics& g) { g.WriteByte(100, 0xFF); }, true},
      {"a palette register", [](ObservedGraphics& g) { g.SetPaletteRegister(1, 9); }, true},
      {"a colour register", [](ObservedGraphics& g) { g.SetDacRegister(9, 1, 2, 3); }, true},
      {"a character noted", [](ObservedGraphics& g) { g.NoteGraphicsText(1, 1, 'A', 15, 0); }, true},
      {"a byte read", [](ObservedGraphics& g) { g.ReadByte(100); }, false},
      {"write registers",
       [](ObservedGraphics& g) {
         // These registers decide how later bytes are written; pixels already stored stay as they
         // are, so even all of them together must leave the count at zero.
         g.SetPlaneEnable(3);
         g.SetSetReset(1);
         g.SetEnableSetReset(1);
         g.SetColourDontCare(1);
         g.SetRotate(1);
         g.SetFunction(LogicalFunction::Xor);
         g.SetWriteMode(2);
         g.SetBitMask(0x0F);
       },
       false},
  };
  for (const Case& c : cases) {
    // Each case needs a fresh count, as the check only asks whether it has left zero.
    VgaPlanes planes;
    ObservedGraphics graphics(planes);
    c.act(graphics);
    EXPECT_EQ(graphics.Generation() > 0, c.changes) << c.what;
  }
}

TEST(ObservedGraphics, PassesEveryCallToThePlanes) {
  VgaPlanes planes;
  ObservedGraphics graphics(planes);
  graphics.SetVideoMode(video_mode::Graphics640x480, false);
  graphics.SetPlaneEnable(0x05);
  graphics.WriteByte(80, 0x81);
  graphics.SetPaletteRegister(5, 20);
  graphics.SetDacRegister(20, 1, 2, 3);
  EXPECT_TRUE(planes.InGraphicsMode());
  // A row takes 640 / 8 = 80 bytes, so offset 80 starts row 1. Byte 0x81 sets pixels 0 and 7, and
  // planes 0 and 2 make their value 5, which leads through palette register 5 to colour register
  // 20.
  EXPECT_EQ(planes.PixelValue(0, 1), 5);
  EXPECT_EQ(planes.PixelColour(7, 1), (Rgb6{1, 2, 3}));
  EXPECT_EQ(&graphics.Planes(), &planes);
}

}  // namespace
}  // namespace almanor
