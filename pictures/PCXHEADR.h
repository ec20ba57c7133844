#pragma once
// PCXHEADR: classifying a PCX header and loading its 16-colour palette.

#include <cstddef>
#include <cstdint>
#include <vector>

#include "records/ProgramContext.h"

namespace almanor {

// Header bytes 0-67, then for 8-bit pictures the 768-byte palette from the file's end.
using HeaderBuffer = std::vector<std::uint8_t>;
constexpr std::size_t HeaderBufferSize = 836;

// The display class a picture was made for.
enum class PictureType : std::int16_t {
  None = 0,
  Monochrome720 = 2,
  Colour4Width320 = 4,
  Ega640x350 = 5,
  Screen640x200 = 6,
  Vga640x480 = 8,
  Colour256Width320 = 9,
};

// Offsets of the header fields.
namespace pcx {
constexpr std::size_t Version = 1;
constexpr std::size_t Encoding = 2;
constexpr std::size_t BitsPerPixel = 3;
constexpr std::size_t XMin = 4;
constexpr std::size_t YMin = 6;
constexpr std::size_t XMax = 8;
constexpr std::size_t YMax = 10;
constexpr std::size_t HorizontalResolution = 12;
constexpr std::size_t VerticalResolution = 14;
constexpr std::size_t Palette16 = 16;
constexpr std::size_t Planes = 65;
constexpr std::size_t BytesPerLine = 66;
constexpr std::size_t HeaderSize = 128;
constexpr std::size_t CopiedHeaderBytes = 68;
constexpr std::size_t Palette256Size = 768;
}  // namespace pcx

// A 16-bit little-endian two's-complement header field.
std::int16_t HeaderWord(const HeaderBuffer& header, std::size_t offset);

PictureType GetPictureType(const HeaderBuffer& header);
void SetPicturePalette(ProgramContext& ctx, const HeaderBuffer& header, PictureType type);

}  // namespace almanor
