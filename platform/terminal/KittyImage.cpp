#include "platform/terminal/KittyImage.h"

#include <glib.h>
#include <png.h>

#include <array>

#include "platform/terminal/ColourMapping.h"

namespace almanor {

namespace {

constexpr int PaletteSize = 16;
constexpr int BitsPerPixel = 4;
constexpr int RowBytes = GraphicsWidth * BitsPerPixel / 8;
// The protocol takes at most 4096 bytes of base64 in one command.
constexpr std::size_t ChunkBytes = 4096;

void Append(png_structp png, png_bytep data, png_size_t length) {
  static_cast<std::string*>(png_get_io_ptr(png))->append(reinterpret_cast<const char*>(data), length);
}
void NoFlush(png_structp) {}

// Two pixels a byte, the left one in the high half.
void PackRow(const VgaPlanes& planes, int y, png_byte* row) {
  for (int x = 0; x < GraphicsWidth; x += 2)
    row[x / 2] = static_cast<png_byte>(planes.PixelValue(x, y) << 4 | planes.PixelValue(x + 1, y));
}

// Only plain locals live here: libpng reports a failure by a long jump back to setjmp.
bool WritePng(const VgaPlanes& planes, std::string& out) {
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png ? png_create_info_struct(png) : nullptr;
  if (info == nullptr) {
    png_destroy_write_struct(&png, nullptr);
    return false;
  }
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    return false;
  }
  png_set_write_fn(png, &out, Append, NoFlush);
  png_set_IHDR(png, info, GraphicsWidth, GraphicsHeight, BitsPerPixel, PNG_COLOR_TYPE_PALETTE,
               PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_color palette[PaletteSize];
  for (int value = 0; value < PaletteSize; ++value) {
    const Rgb8 colour = PixelValueColour(planes, value);
    palette[value] = {colour.red, colour.green, colour.blue};
  }
  png_set_PLTE(png, info, palette, PaletteSize);
  // Palette pictures compress best unfiltered.
  png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_NONE);
  png_set_compression_level(png, 9);
  png_write_info(png, info);
  png_byte row[RowBytes];
  for (int y = 0; y < GraphicsHeight; ++y) {
    PackRow(planes, y, row);
    png_write_row(png, row);
  }
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  return true;
}

std::string Base64(std::string_view bytes) {
  gchar* encoded = g_base64_encode(reinterpret_cast<const guchar*>(bytes.data()), bytes.size());
  std::string text(encoded);
  g_free(encoded);
  return text;
}

}  // namespace

std::string PicturePng(const VgaPlanes& planes) {
  std::string out;
  if (!WritePng(planes, out)) return {};
  return out;
}

std::string KittyImage(std::string_view png, CanvasCells cells) {
  if (png.empty() || cells.columns == 0) return {};
  const std::string data = Base64(png);
  std::string out;
  for (std::size_t at = 0; at < data.size(); at += ChunkBytes) {
    out += "\x1b_G";
    if (at == 0)
      out += "a=T,f=100,q=2,C=1,c=" + std::to_string(cells.columns) + ",r=" + std::to_string(cells.rows) + ",";
    out += at + ChunkBytes < data.size() ? "m=1;" : "m=0;";
    out.append(data, at, ChunkBytes);
    out += "\x1b\\";
  }
  return out;
}

}  // namespace almanor
