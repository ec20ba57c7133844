#pragma once
// The graphics display: the 640x480 16-colour mode with four bit planes, its palette and
// colour registers, the character height and the 8x16 font.

#include <cstdint>

namespace almanor {

namespace video_mode {
constexpr std::uint8_t Text40 = 0x02;
constexpr std::uint8_t Text80 = 0x03;
constexpr std::uint8_t Graphics640x480 = 0x12;
}  // namespace video_mode

constexpr int GraphicsWidth = 640;
constexpr int GraphicsHeight = 480;
constexpr int PlaneBytesPerLine = GraphicsWidth / 8;
constexpr int PlaneBytes = PlaneBytesPerLine * GraphicsHeight;  // 38,400

enum class LogicalFunction : std::uint8_t { Replace = 0, And = 1, Or = 2, Xor = 3 };

class GraphicsDisplay {
 public:
  virtual ~GraphicsDisplay() = default;

  // Sets a mode through the video services. keepMemory leaves display memory as it is;
  // otherwise the mode clears it and loads the mode's default palette.
  virtual void SetVideoMode(std::uint8_t mode, bool keepMemory) = 0;
  virtual std::uint8_t VideoMode() = 0;

  // Sequencer map mask: the planes that writes reach.
  virtual void SetPlaneEnable(std::uint8_t mask) = 0;
  // Graphics controller registers.
  virtual void SetSetReset(std::uint8_t value) = 0;
  virtual void SetEnableSetReset(std::uint8_t mask) = 0;
  virtual void SetColourDontCare(std::uint8_t mask) = 0;
  virtual void SetRotate(std::uint8_t count) = 0;
  virtual void SetFunction(LogicalFunction function) = 0;
  virtual void SetWriteMode(int mode) = 0;  // 0 or 2
  virtual void SetBitMask(std::uint8_t mask) = 0;

  // A read of display memory at a byte offset loads the four latches.
  virtual std::uint8_t ReadByte(std::uint32_t offset) = 0;
  virtual void WriteByte(std::uint32_t offset, std::uint8_t value) = 0;

  virtual void SetPaletteRegister(int reg, std::uint8_t value) = 0;
  // Components are 6-bit (0..63).
  virtual void SetDacRegister(int reg, std::uint8_t red, std::uint8_t green, std::uint8_t blue) = 0;

  // Lines of a character cell in the current mode (16 in the picture mode).
  virtual int CharacterHeight() = 0;
  // The current graphics font: CharacterHeight() bytes, most significant bit leftmost.
  virtual const std::uint8_t* Glyph(std::uint8_t character) = 0;
  // The program has just drawn this character at a cell of the graphics text grid (row
  // and column from 1, CharacterHeight() lines a row), so that a display without pixels
  // can still show it as text.
  virtual void NoteGraphicsText(int row, int column, std::uint8_t character,
                                std::uint8_t foreground, std::uint8_t background) = 0;
};

}  // namespace almanor
