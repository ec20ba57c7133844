#pragma once
// The 640x480 16-colour display memory: four bit planes, the latches, the write modes of
// the graphics controller, the palette registers and the colour (DAC) registers.

#include <array>
#include <cstdint>
#include <functional>
#include <optional>

#include "platform/GraphicsDisplay.h"

namespace almanor {

struct Rgb6 {
  std::uint8_t red = 0, green = 0, blue = 0;  // 0..63
  bool operator==(const Rgb6&) const = default;
};

// A character the program drew on the graphics screen, in the pixel values it drew with.
struct GraphicsTextCell {
  std::uint8_t character = 0;
  std::uint8_t foreground = 0, background = 0;
  bool operator==(const GraphicsTextCell&) const = default;
};

constexpr int GraphicsTextRows = GraphicsHeight / 16;
constexpr int GraphicsTextColumns = GraphicsWidth / 8;

class VgaPlanes : public GraphicsDisplay {
 public:
  VgaPlanes();

  void SetVideoMode(std::uint8_t mode, bool keepMemory) override;
  std::uint8_t VideoMode() override { return mode_; }
  void SetPlaneEnable(std::uint8_t mask) override { planeEnable_ = mask & 0x0F; }
  void SetSetReset(std::uint8_t value) override { setReset_ = value & 0x0F; }
  void SetEnableSetReset(std::uint8_t mask) override { enableSetReset_ = mask & 0x0F; }
  void SetColourDontCare(std::uint8_t mask) override { colourDontCare_ = mask & 0x0F; }
  void SetRotate(std::uint8_t count) override { rotate_ = count & 0x07; }
  void SetFunction(LogicalFunction function) override { function_ = function; }
  void SetWriteMode(int mode) override { writeMode_ = mode; }
  void SetBitMask(std::uint8_t mask) override { bitMask_ = mask; }
  std::uint8_t ReadByte(std::uint32_t offset) override;
  void WriteByte(std::uint32_t offset, std::uint8_t value) override;
  void SetPaletteRegister(int reg, std::uint8_t value) override;
  void SetDacRegister(int reg, std::uint8_t red, std::uint8_t green, std::uint8_t blue) override;
  int CharacterHeight() override { return 16; }
  const std::uint8_t* Glyph(std::uint8_t character) override;
  void NoteGraphicsText(int row, int column, std::uint8_t character, std::uint8_t foreground,
                        std::uint8_t background) override;

  // What a backend presents, and what tests read back.
  bool InGraphicsMode() const { return mode_ == video_mode::Graphics640x480; }
  int PixelValue(int x, int y) const;
  Rgb6 PixelColour(int x, int y) const;
  Rgb6 Dac(int reg) const { return dac_[reg & 0xFF]; }
  std::uint8_t PaletteRegister(int reg) const { return palette_[reg & 0x0F]; }
  std::uint8_t PlaneByte(int plane, std::uint32_t offset) const { return planes_[plane & 3][offset]; }
  // The character standing at a cell of the graphics text grid (from 1): one the program
  // drew there, as long as no other write has touched the cell since.
  std::optional<GraphicsTextCell> TextAt(int row, int column) const;
  // Write-state registers, for tests of the defaults a drawing restores.
  std::uint8_t PlaneEnable() const { return planeEnable_; }
  std::uint8_t BitMask() const { return bitMask_; }
  int WriteMode() const { return writeMode_; }
  std::uint8_t EnableSetReset() const { return enableSetReset_; }
  LogicalFunction Function() const { return function_; }
  // Told when a text mode is set, so the text screen can follow (cleared unless kept).
  std::function<void(bool keepMemory)> onTextMode;

 private:
  void LoadDefaultPalette();
  std::uint8_t Combine(int plane, std::uint8_t data) const;

  std::array<std::array<std::uint8_t, PlaneBytes>, 4> planes_{};
  std::array<std::optional<GraphicsTextCell>, GraphicsTextRows * GraphicsTextColumns> text_{};
  std::array<std::uint8_t, 4> latches_{};
  std::array<std::uint8_t, 16> palette_{};
  std::array<Rgb6, 256> dac_{};
  std::uint8_t mode_ = video_mode::Text80;
  std::uint8_t planeEnable_ = 0x0F;
  std::uint8_t setReset_ = 0;
  std::uint8_t enableSetReset_ = 0;
  std::uint8_t colourDontCare_ = 0x0F;
  std::uint8_t rotate_ = 0;
  LogicalFunction function_ = LogicalFunction::Replace;
  int writeMode_ = 0;
  std::uint8_t bitMask_ = 0xFF;
};

}  // namespace almanor
