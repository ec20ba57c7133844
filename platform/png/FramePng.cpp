/*
 * Flattens a frame's packed pixels to RGB bytes, has libpng compress them into a vector in memory,
 * and optionally writes that vector to a file. An empty vector means failure all the way through,
 * so the file is not opened unless the encoding succeeded.
 */
#include "platform/png/FramePng.h"

#include <png.h>

#include <cstdio>
#include <memory>

namespace almanor {

namespace {

// Each pixel holds red in bits 16 to 23, green in 8 to 15 and blue in 0 to 7: 0x123456 becomes 12
// 34 56, and the top byte is dropped.
std::vector<png_byte> RgbBytes(const Frame& frame) {
  std::vector<png_byte> rgb;
  rgb.reserve(frame.pixels.size() * 3);
  for (std::uint32_t colour : frame.pixels)
    rgb.insert(rgb.end(), {static_cast<png_byte>(colour >> 16), static_cast<png_byte>(colour >> 8),
                           static_cast<png_byte>(colour)});
  return rgb;
}

void AppendBytes(png_structp png, png_bytep data, png_size_t length) {
  auto* out = static_cast<std::vector<std::uint8_t>*>(png_get_io_ptr(png));
  out->insert(out->end(), data, data + length);
}

void NoFlush(png_structp) {}

}  // namespace

std::vector<std::uint8_t> EncodeFramePng(const Frame& frame) {
  std::vector<png_byte> rgb = RgbBytes(frame);
  std::vector<png_bytep> rows;
  // These point into rgb, which must be neither resized nor destroyed until libpng has read the
  // rows.
  for (int y = 0; y < frame.height; ++y) rows.push_back(rgb.data() + y * frame.width * 3);

  std::vector<std::uint8_t> out;
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png ? png_create_info_struct(png) : nullptr;
  if (!info) {
    png_destroy_write_struct(&png, nullptr);
    return {};
  }
  // libpng reports its failures by a long jump back here.
  if (setjmp(png_jmpbuf(png))) {
    // Whatever had reached out by then is a truncated PNG, so it is dropped.
    png_destroy_write_struct(&png, &info);
    return {};
  }
  png_set_write_fn(png, &out, AppendBytes, NoFlush);
  png_set_IHDR(png, info, frame.width, frame.height, 8, PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
               PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_set_rows(png, info, rows.data());
  png_write_png(png, info, PNG_TRANSFORM_IDENTITY, nullptr);
  png_destroy_write_struct(&png, &info);
  return out;
}

bool WriteFramePng(const Frame& frame, const std::string& path) {
  const std::vector<std::uint8_t> bytes = EncodeFramePng(frame);
  if (bytes.empty()) return false;
  std::unique_ptr<FILE, int (*)(FILE*)> file(std::fopen(path.c_str(), "wb"), std::fclose);
  if (!file) return false;
  // Flushing here brings out errors in buffered data, since the result of the closing fclose is
  // lost.
  return std::fwrite(bytes.data(), 1, bytes.size(), file.get()) == bytes.size() &&
         std::fflush(file.get()) == 0;
}

}  // namespace almanor
