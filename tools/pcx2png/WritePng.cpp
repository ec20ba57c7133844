/*
 * Saves a frame as an 8-bit RGB PNG through libpng, reporting failure as false. The pixels are
 * unpacked into one block of bytes, and libpng gets a pointer to each row in it.
 */
#include "tools/pcx2png/WritePng.h"

#include <png.h>

#include <cstdio>
#include <memory>
#include <vector>

namespace almanor {

namespace {

std::vector<png_byte> RgbBytes(const Frame& frame) {
  std::vector<png_byte> rgb;
  rgb.reserve(frame.pixels.size() * 3);
  // Red sits in bits 16 to 23: 0x00FCA810 gives FC, A8, 10, and the top byte is dropped.
  for (std::uint32_t colour : frame.pixels)
    rgb.insert(rgb.end(), {static_cast<png_byte>(colour >> 16), static_cast<png_byte>(colour >> 8),
                           static_cast<png_byte>(colour)});
  return rgb;
}

}  // namespace

bool WriteFramePng(const Frame& frame, const std::string& path) {
  std::vector<png_byte> rgb = RgbBytes(frame);
  std::vector<png_bytep> rows;
  // These pointers lead into rgb, which must not grow or go away before the write is done.
  for (int y = 0; y < frame.height; ++y) rows.push_back(rgb.data() + y * frame.width * 3);

  std::unique_ptr<FILE, int (*)(FILE*)> file(std::fopen(path.c_str(), "wb"), std::fclose);
  if (!file) return false;
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png ? png_create_info_struct(png) : nullptr;
  if (!info) {
    png_destroy_write_struct(&png, nullptr);
    return false;
  }
  // libpng reports its failures by a long jump back here.
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    return false;
  }
  png_init_io(png, file.get());
  png_set_IHDR(png, info, frame.width, frame.height, 8, PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
               PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_set_rows(png, info, rows.data());
  png_write_png(png, info, PNG_TRANSFORM_IDENTITY, nullptr);
  png_destroy_write_struct(&png, &info);
  // Flushing here brings out a late write error, such as a full disk, that the closing on return
  // would swallow.
  return std::fflush(file.get()) == 0;
}

}  // namespace almanor
