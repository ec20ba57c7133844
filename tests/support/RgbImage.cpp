/*
 * Loads Netpbm files by hand and PNG files through libpng's simplified interface, both into the
 * same packed RGB layout, so that their pixels can be compared directly.
 */
#include "tests/support/RgbImage.h"

#include <png.h>

#include <fstream>
#include <string>

namespace almanor::testing {

RgbImage ReadNetpbm(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::string magic;
  RgbImage image;
  int maxval = 1;
  in >> magic >> image.width >> image.height;
  if (magic == "P6") in >> maxval;
  // A single whitespace byte parts the header from the pixels; skipping more could swallow pixel
  // bytes that look like whitespace.
  in.get();
  if (magic == "P6") {
    image.rgb.resize(image.width * image.height * 3);
    in.read(reinterpret_cast<char*>(image.rgb.data()), static_cast<std::streamsize>(image.rgb.size()));
    return image;
  }
  // PBM rows are padded to whole bytes: a width of 10 takes 2.
  const int rowBytes = (image.width + 7) / 8;
  std::vector<std::uint8_t> bits(rowBytes * image.height);
  in.read(reinterpret_cast<char*>(bits.data()), static_cast<std::streamsize>(bits.size()));
  for (int y = 0; y < image.height; ++y)
    for (int x = 0; x < image.width; ++x) {
      // The highest bit is the leftmost pixel and 1 means black: x = 10 reads bit 5 of the row's
      // second byte.
      const bool black = (bits[y * rowBytes + x / 8] >> (7 - x % 8)) & 1;
      image.rgb.insert(image.rgb.end(), 3, black ? 0 : 255);
    }
  return image;
}

RgbImage ReadPng(const std::filesystem::path& path) {
  png_image png{};
  png.version = PNG_IMAGE_VERSION;
  RgbImage image;
  if (!png_image_begin_read_from_file(&png, path.c_str())) return image;
  png.format = PNG_FORMAT_RGB;
  image.width = static_cast<int>(png.width);
  image.height = static_cast<int>(png.height);
  image.rgb.resize(PNG_IMAGE_SIZE(png));
  // Drops the size and any partly decoded pixels, so that a damaged file also comes back empty.
  if (!png_image_finish_read(&png, nullptr, image.rgb.data(), 0, nullptr)) image = {};
  return image;
}

}  // namespace almanor::testing
