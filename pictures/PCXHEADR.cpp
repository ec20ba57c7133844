/*
 * Works out which display class a picture suits and loads its header palette. GetPictureType reads
 * the shape once, tries the size and resolution fields first and falls back on colour depth when
 * they match nothing. All fields are fetched through HeaderByte, so a short buffer yields zeros
 * rather than a failure.
 */
#include "pictures/PCXHEADR.h"

namespace almanor {

namespace {

// Header bytes past a short buffer read as 0, so no caller can read outside it.
std::uint8_t HeaderByte(const HeaderBuffer& header, std::size_t offset) {
  return offset < header.size() ? header[offset] : 0;
}

struct HeaderShape {
  std::int16_t width, height, horizontalResolution, verticalResolution;
  std::uint8_t bitsPerPixel, planes;
};

HeaderShape ReadShape(const HeaderBuffer& header) {
  // Both corners are inclusive: 0 to 639 is a width of 640.
  return {static_cast<std::int16_t>(HeaderWord(header, pcx::XMax) - HeaderWord(header, pcx::XMin) + 1),
          static_cast<std::int16_t>(HeaderWord(header, pcx::YMax) - HeaderWord(header, pcx::YMin) + 1),
          HeaderWord(header, pcx::HorizontalResolution),
          HeaderWord(header, pcx::VerticalResolution),
          HeaderByte(header, pcx::BitsPerPixel),
          HeaderByte(header, pcx::Planes)};
}

PictureType TypeBySize(const HeaderShape& s) {
  using enum PictureType;
  if (s.width == 320 || s.horizontalResolution == 320)
    return s.bitsPerPixel == 8 ? Colour256Width320 : Colour4Width320;
  if (s.horizontalResolution == 720 || s.width == 720) return Monochrome720;
  // The order of the tests decides: 640x300 with vertical resolution 480 is Ega640x350, since
  // height <= 350 is tried before 480. A picture that passes none of the three falls through to
  // None.
  if (s.horizontalResolution == 640 || s.width == 640) {
    if (s.verticalResolution == 200 || s.height == 200) return Screen640x200;
    if (s.verticalResolution == 350 || s.height <= 350) return Ega640x350;
    if (s.verticalResolution == 480 || s.height <= 480) return Vga640x480;
  }
  return None;
}

PictureType TypeByDepth(const HeaderShape& s) {
  using enum PictureType;
  PictureType type = s.planes <= 1 ? Screen640x200 : Vga640x480;
  // Depths of 2 and 8 bits override the choice by planes; one bit in four planes stays Vga640x480.
  if (s.bitsPerPixel == 2) type = Colour4Width320;
  if (s.bitsPerPixel == 8) type = Colour256Width320;
  return type;
}

bool HasPalette(const HeaderBuffer& header) {
  const std::uint8_t version = HeaderByte(header, pcx::Version);
  return version == 2 || version == 5;
}

}  // namespace

std::int16_t HeaderWord(const HeaderBuffer& header, std::size_t offset) {
  return static_cast<std::int16_t>(HeaderByte(header, offset) | HeaderByte(header, offset + 1) << 8);
}

PictureType GetPictureType(const HeaderBuffer& header) {
  const HeaderShape shape = ReadShape(header);
  const PictureType type = TypeBySize(shape);
  return type != PictureType::None ? type : TypeByDepth(shape);
}

void SetPicturePalette(ProgramContext& ctx, const HeaderBuffer& header, PictureType) {
  // For other versions the display's colours stay as they are.
  if (!HasPalette(header)) return;
  GraphicsDisplay& display = ctx.platform.graphics;
  // Maps each pixel value n to DAC register n; otherwise the mode's own mapping could send it to a
  // register not loaded below.
  for (int n = 0; n < 16; ++n) display.SetPaletteRegister(n, static_cast<std::uint8_t>(n));
  for (int n = 0; n < 16; ++n) {
    const std::size_t entry = pcx::Palette16 + 3 * n;
    // Scales 8-bit components to the DAC's 6 bits, so 255 becomes 63. Colour 3 starts at header
    // byte 25.
    display.SetDacRegister(n, HeaderByte(header, entry) / 4, HeaderByte(header, entry + 1) / 4,
                           HeaderByte(header, entry + 2) / 4);
  }
}

}  // namespace almanor
