/*
 * Models the VGA's four bit planes and the registers that shape each write to them. ReadByte fills
 * the latches and WriteByte mixes them back in, so a program that changes only some pixels of a
 * byte must read that byte first. Colours are looked up from plane bits through a palette register
 * to the DAC. Alongside runs a record of characters drawn as graphics, whose entries are dropped
 * when their pixels are written over.
 */
#include "platform/model/VgaPlanes.h"

#include "platform/model/Font8x16.h"

namespace almanor {

namespace {
constexpr int TextCellLines = GraphicsHeight / GraphicsTextRows;

// A byte spans eight pixels, the width of one text column, so the offset within the line is the
// column, counted from 0.
int TextCellOf(std::uint32_t offset) {
  const int y = static_cast<int>(offset / PlaneBytesPerLine);
  return y / TextCellLines * GraphicsTextColumns + static_cast<int>(offset % PlaneBytesPerLine);
}
}  // namespace

VgaPlanes::VgaPlanes() { LoadDefaultPalette(); }

void VgaPlanes::LoadDefaultPalette() {
  // The 16-colour modes' default palette registers, and the 64 EGA-compatible DAC colours:
  // bits 0-2 are blue, green, red at 2/3 intensity, bits 3-5 the same at 1/3.
  constexpr std::array<std::uint8_t, 16> defaults = {0,    1,    2,    3,    4,    5,    0x14, 7,
                                                     0x38, 0x39, 0x3A, 0x3B, 0x3C, 0x3D, 0x3E, 0x3F};
  palette_ = defaults;
  for (int i = 0; i < 64; ++i) {
    auto level = [i](int high, int low) {
      // Entry 0x14 has bits 2 and 4 set: red 42, green 21, blue 0, which is brown.
      return static_cast<std::uint8_t>(((i >> high) & 1) * 42 + ((i >> low) & 1) * 21);
    };
    dac_[i] = {level(2, 5), level(1, 4), level(0, 3)};
  }
}

void VgaPlanes::SetVideoMode(std::uint8_t mode, bool keepMemory) {
  mode_ = mode;
  planeEnable_ = 0x0F;
  setReset_ = enableSetReset_ = rotate_ = 0;
  colourDontCare_ = 0x0F;
  function_ = LogicalFunction::Replace;
  writeMode_ = 0;
  bitMask_ = 0xFF;
  LoadDefaultPalette();
  // Registers and palette are reset either way; only the planes and the noted text depend on this.
  if (!keepMemory) {
    for (auto& plane : planes_) plane.fill(0);
    text_.fill(std::nullopt);
  }
  // Called last, so the hook finds the new mode already in place.
  if (!InGraphicsMode() && onTextMode) onTextMode(keepMemory);
}

// The result is plane 0's byte, but all four latches are loaded. An offset out of range leaves
// them as they were.
std::uint8_t VgaPlanes::ReadByte(std::uint32_t offset) {
  if (offset >= PlaneBytes) return 0;
  for (int p = 0; p < 4; ++p) latches_[p] = planes_[p][offset];
  return latches_[0];
}

std::uint8_t VgaPlanes::Combine(int plane, std::uint8_t data) const {
  const std::uint8_t latch = latches_[plane];
  switch (function_) {
    case LogicalFunction::And: data &= latch; break;
    case LogicalFunction::Or: data |= latch; break;
    case LogicalFunction::Xor: data ^= latch; break;
    case LogicalFunction::Replace: break;
  }
  // Bits outside the mask come from the latch, not from the plane's present byte: data 0xFF with
  // mask 0x80 and latch 0x01 gives 0x81.
  return static_cast<std::uint8_t>((data & bitMask_) | (latch & ~bitMask_));
}

void VgaPlanes::WriteByte(std::uint32_t offset, std::uint8_t value) {
  if (offset >= PlaneBytes) return;
  // Since drawing a glyph clears the entry, NoteGraphicsText has to be called after the glyph's
  // bytes are written.
  if (planeEnable_ != 0) text_[TextCellOf(offset)].reset();
  // Bits shifted out on the right return on the left: 0x01 rotated by 1 is 0x80. With no rotation,
  // & 7 turns the left shift of 8 into 0.
  const auto rotated =
      static_cast<std::uint8_t>((value >> rotate_) | (value << ((8 - rotate_) & 7)));
  for (int p = 0; p < 4; ++p) {
    if (!(planeEnable_ & (1 << p))) continue;
    std::uint8_t data;
    // In mode 2 the value is a colour whose bit p fills plane p, with neither rotation nor
    // set/reset. In other modes set/reset overrides the rotated byte, plane by plane.
    if (writeMode_ == 2) {
      data = (value >> p) & 1 ? 0xFF : 0x00;
    } else if (enableSetReset_ & (1 << p)) {
      data = (setReset_ >> p) & 1 ? 0xFF : 0x00;
    } else {
      data = rotated;
    }
    planes_[p][offset] = Combine(p, data);
  }
}

void VgaPlanes::SetPaletteRegister(int reg, std::uint8_t value) {
  // Six bits are kept, so a register can select only the first 64 DAC colours.
  if (reg >= 0 && reg < 16) palette_[reg] = value & 0x3F;
}

void VgaPlanes::SetDacRegister(int reg, std::uint8_t red, std::uint8_t green, std::uint8_t blue) {
  if (reg >= 0 && reg < 256)
    dac_[reg] = {static_cast<std::uint8_t>(red & 0x3F), static_cast<std::uint8_t>(green & 0x3F),
                 static_cast<std::uint8_t>(blue & 0x3F)};
}

const std::uint8_t* VgaPlanes::Glyph(std::uint8_t character) {
  return &CodePage437Font[character * 16];
}

void VgaPlanes::NoteGraphicsText(int row, int column, std::uint8_t character, std::uint8_t foreground,
                                 std::uint8_t background) {
  if (row < 1 || row > GraphicsTextRows || column < 1 || column > GraphicsTextColumns) return;
  text_[(row - 1) * GraphicsTextColumns + column - 1] =
      GraphicsTextCell{character, static_cast<std::uint8_t>(foreground & 0x0F),
                       static_cast<std::uint8_t>(background & 0x0F)};
}

// Nothing is returned both for a place off the screen and for a cell whose text was overwritten.
std::optional<GraphicsTextCell> VgaPlanes::TextAt(int row, int column) const {
  if (row < 1 || row > GraphicsTextRows || column < 1 || column > GraphicsTextColumns) return std::nullopt;
  return text_[(row - 1) * GraphicsTextColumns + column - 1];
}

int VgaPlanes::PixelValue(int x, int y) const {
  if (x < 0 || x >= GraphicsWidth || y < 0 || y >= GraphicsHeight) return 0;
  const std::uint32_t offset = y * PlaneBytesPerLine + x / 8;
  // Bit 7 is the leftmost pixel: x = 10 is in byte 1, bit 5.
  const int bit = 7 - (x % 8);
  int value = 0;
  for (int p = 0; p < 4; ++p) value |= ((planes_[p][offset] >> bit) & 1) << p;
  return value;
}

// A point off the screen has value 0, so it gets whatever colour palette register 0 selects.
Rgb6 VgaPlanes::PixelColour(int x, int y) const {
  return dac_[palette_[PixelValue(x, y)]];
}

}  // namespace almanor
