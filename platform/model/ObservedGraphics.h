/*
 * Stands between the program and the planes, passing each call on and raising a counter for those
 * that may alter the picture. A reader remembers the counter and compares it later, as
 * FrameTracker does with its looks, instead of comparing pixels. Calls that only set how later
 * bytes are read or written go uncounted, since the write that follows is counted itself.
 */
#pragma once
// The graphics planes with a count of their visible changes, so that a backend draws a
// picture again only when it changed.

#include <cstdint>

#include "platform/model/VgaPlanes.h"

namespace almanor {

class ObservedGraphics : public GraphicsDisplay {
 public:
  // The planes are borrowed and must outlive this object. A change made to them directly, not
  // through here, leaves the counter as it was.
  explicit ObservedGraphics(VgaPlanes& planes) : planes_(planes) {}

  const VgaPlanes& Planes() const { return planes_; }
  std::uint64_t Generation() const { return generation_; }

  void SetVideoMode(std::uint8_t mode, bool keepMemory) override {
    // A mode change counts even when the memory is kept.
    Changed();
    planes_.SetVideoMode(mode, keepMemory);
  }
  std::uint8_t VideoMode() override { return planes_.VideoMode(); }
  void SetPlaneEnable(std::uint8_t mask) override { planes_.SetPlaneEnable(mask); }
  void SetSetReset(std::uint8_t value) override { planes_.SetSetReset(value); }
  void SetEnableSetReset(std::uint8_t mask) override { planes_.SetEnableSetReset(mask); }
  void SetColourDontCare(std::uint8_t mask) override { planes_.SetColourDontCare(mask); }
  void SetRotate(std::uint8_t count) override { planes_.SetRotate(count); }
  void SetFunction(LogicalFunction function) override { planes_.SetFunction(function); }
  void SetWriteMode(int mode) override { planes_.SetWriteMode(mode); }
  void SetBitMask(std::uint8_t mask) override { planes_.SetBitMask(mask); }
  // On a VGA a read also loads the latches, which is why it is not const, but that shows nothing
  // and is not counted.
  std::uint8_t ReadByte(std::uint32_t offset) override { return planes_.ReadByte(offset); }
  void WriteByte(std::uint32_t offset, std::uint8_t value) override {
    // The byte is not compared with the old one, so a write that changes nothing still counts: the
    // counter may report too much, at the cost of a redraw.
    Changed();
    planes_.WriteByte(offset, value);
  }
  void SetPaletteRegister(int reg, std::uint8_t value) override {
    Changed();
    planes_.SetPaletteRegister(reg, value);
  }
  void SetDacRegister(int reg, std::uint8_t red, std::uint8_t green, std::uint8_t blue) override {
    Changed();
    planes_.SetDacRegister(reg, red, green, blue);
  }
  int CharacterHeight() override { return planes_.CharacterHeight(); }
  const std::uint8_t* Glyph(std::uint8_t character) override { return planes_.Glyph(character); }
  void NoteGraphicsText(int row, int column, std::uint8_t character, std::uint8_t foreground,
                        std::uint8_t background) override {
    Changed();
    planes_.NoteGraphicsText(row, column, character, foreground, background);
  }

 private:
  // A new change to the picture must call this, or a display keeps showing the old one.
  void Changed() { ++generation_; }

  VgaPlanes& planes_;
  std::uint64_t generation_ = 0;
};

}  // namespace almanor
