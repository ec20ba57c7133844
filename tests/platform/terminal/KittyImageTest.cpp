/*
 * Checks how a VGA picture is turned into PNG bytes and wrapped in kitty graphics commands.
 * Striped video memory goes through the encoder, and libpng decodes the result again, so the tests
 * compare sizes, palette and pixels rather than encoded bytes. The chunk test treats the PNG as
 * plain bytes: it splits the commands apart, joins their base64 and expects the input back.
 */
#include "platform/terminal/KittyImage.h"

#include <glib.h>
#include <gtest/gtest.h>
#include <png.h>

#include <cstring>

#include "platform/model/AreaScaler.h"
#include "platform/model/VgaFrame.h"

namespace almanor {
namespace {

// The palette stays empty for an RGB picture, and values then holds three entries a pixel instead
// of one.
struct Decoded {
  int width = 0, height = 0, bitDepth = 0, colourType = 0;
  std::vector<png_color> palette;
  std::vector<std::uint8_t> values;  // a byte a pixel of a palette, three of RGB
};

// Reads the header before asking for any conversion, so bitDepth and colourType are those stored
// in the PNG, not those of the unpacked rows.
Decoded DecodePng(const std::string& bytes) {
  Decoded d;
  png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png_create_info_struct(png);
  struct Source {
    const std::string* bytes;
    std::size_t at = 0;
  } source{&bytes};
  // libpng asks for the next n bytes at a time, so the source keeps its own position between
  // calls.
  png_set_read_fn(png, &source, [](png_structp p, png_bytep out, png_size_t n) {
    auto* s = static_cast<Source*>(png_get_io_ptr(p));
    std::memcpy(out, s->bytes->data() + s->at, n);
    s->at += n;
  });
  png_read_info(png, info);
  d.width = static_cast<int>(png_get_image_width(png, info));
  d.height = static_cast<int>(png_get_image_height(png, info));
  d.bitDepth = png_get_bit_depth(png, info);
  d.colourType = png_get_color_type(png, info);
  png_colorp palette = nullptr;
  int count = 0;
  // Without a palette chunk this leaves the pointer null and the count 0, which makes the assign
  // below an empty range.
  png_get_PLTE(png, info, &palette, &count);
  d.palette.assign(palette, palette + count);
  // Gives each 4-bit pixel a byte of its own. It has to come before png_read_update_info, or the
  // row size would still be the packed one: 320 bytes instead of 640 for a line of the picture.
  png_set_packing(png);
  png_read_update_info(png, info);
  std::vector<std::uint8_t> row(png_get_rowbytes(png, info));
  for (int y = 0; y < d.height; ++y) {
    png_read_row(png, row.data(), nullptr);
    d.values.insert(d.values.end(), row.begin(), row.end());
  }
  png_destroy_read_struct(&png, &info, nullptr);
  return d;
}

VgaPlanes Stripes() {
  VgaPlanes planes;
  planes.SetVideoMode(video_mode::Graphics640x480, false);
  // The DAC takes six bits a component and the PNG eight: 7, 13 and 24 become 0x1C, 0x34 and 0x61,
  // the top bits repeated at the bottom (24 * 4 + 1 = 97).
  planes.SetDacRegister(planes.PaletteRegister(9), 7, 13, 24);
  // All four planes take their bits from the set/reset value, so the 0 written below still draws
  // colour 9.
  planes.SetEnableSetReset(0x0F);
  planes.SetSetReset(9);
  planes.SetBitMask(0xF0);  // the left four pixels of every byte
  for (int y = 100; y < 200; ++y)
    for (int x = 0; x < PlaneBytesPerLine; ++x) {
      // The read loads the latches, from which the write takes the four pixels the bit mask shuts
      // out. Without it they would get whatever an earlier read had latched.
      planes.ReadByte(y * PlaneBytesPerLine + x);
      planes.WriteByte(y * PlaneBytesPerLine + x, 0);
    }
  return planes;
}

TEST(KittyImage, ThePictureAsASixteenColourPng) {
  const std::string png = PicturePng(Stripes());
  const Decoded d = DecodePng(png);
  EXPECT_EQ(d.width, 640);
  EXPECT_EQ(d.height, 480);
  EXPECT_EQ(d.bitDepth, 4);
  EXPECT_EQ(d.colourType, PNG_COLOR_TYPE_PALETTE);
  ASSERT_EQ(d.palette.size(), 16u);
  EXPECT_EQ(d.palette[9].red, 0x1C);
  EXPECT_EQ(d.palette[9].green, 0x34);
  EXPECT_EQ(d.palette[9].blue, 0x61);
  EXPECT_EQ(d.palette[15].red, 0xFF) << "the default palette for the rest";
  EXPECT_EQ(d.values[150 * 640 + 0], 9);
  EXPECT_EQ(d.values[150 * 640 + 4], 0);
  EXPECT_EQ(d.values[50 * 640 + 0], 0);
  EXPECT_LT(png.size(), 2000u);
}

// Scaled to the pixels of the cells it covers: an RGB PNG of exactly what the shared
// area-weighted scaler makes of the picture, the stripes' edges blended, nothing dropped.
TEST(KittyImage, TheScaledPictureAsAnRgbPng) {
  const VgaPlanes planes = Stripes();
  // Two sizes that shrink the picture and one that enlarges it; 250x190 is not quite 4:3, so its
  // two directions scale by different factors.
  for (const auto& [width, height] : {std::pair{576, 432}, {1152, 864}, {250, 190}}) {
    SCOPED_TRACE(std::to_string(width) + "x" + std::to_string(height));
    const Decoded d = DecodePng(ScaledPicturePng(planes, width, height));
    ASSERT_EQ(d.width, width);
    ASSERT_EQ(d.height, height);
    EXPECT_EQ(d.bitDepth, 8);
    EXPECT_EQ(d.colourType, PNG_COLOR_TYPE_RGB);
    const Frame scaled = Scaled(RenderPictureFrame(planes), width, height);
    for (int i = 0; i < width * height; ++i) {
      const std::uint32_t pixel = scaled.pixels[static_cast<std::size_t>(i)];
      const std::uint32_t decoded = static_cast<std::uint32_t>(d.values[3 * i]) << 16 | d.values[3 * i + 1] << 8 | d.values[3 * i + 2];
      ASSERT_EQ(decoded, pixel) << "pixel " << i % width << "," << i / width;
    }
  }
}

// The protocol's chunks: the first with the keys, at most 4096 bytes of base64 each, all
// but the last saying more follows; the whole at most twice the PNG.
TEST(KittyImage, ThePngInChunks) {
  std::string png = PicturePng(Stripes());
  // Enough data for several chunks.
  while (png.size() < 10000) png += png;
  // Doubling leaves at least 10000 bytes, which is 13336 characters of base64 and so at least four
  // chunks of 4096. The result is no longer one valid PNG, but only its bytes matter here.
  const std::string image = KittyImage(png, {66, 24});
  EXPECT_LE(image.size(), 2 * png.size());
  std::string payload;
  std::size_t at = 0, chunks = 0;
  while (at < image.size()) {
    ASSERT_EQ(image.compare(at, 3, "\x1b_G"), 0) << at;
    const std::size_t end = image.find("\x1b\\", at);
    ASSERT_NE(end, std::string::npos);
    const std::string command = image.substr(at + 3, end - at - 3);
    const std::size_t semicolon = command.find(';');
    const std::string keys = command.substr(0, semicolon);
    const std::string data = command.substr(semicolon + 1);
    EXPECT_LE(data.size(), 4096u);
    at = end + 2;
    const bool last = at >= image.size();
    if (chunks++ == 0) {
      EXPECT_TRUE(keys.starts_with("a=T,f=100,q=2,C=1,c=66,r=24,")) << keys;
    }
    EXPECT_TRUE(keys.ends_with(last ? "m=0" : "m=1")) << keys;
    // Joined before decoding, so the test does not require a chunk to be decodable alone.
    payload += data;
  }
  EXPECT_GT(chunks, 3u);
  gsize length = 0;
  guchar* decoded = g_base64_decode(payload.c_str(), &length);
  EXPECT_EQ(std::string(reinterpret_cast<char*>(decoded), length), png);
  g_free(decoded);
}

}  // namespace
}  // namespace almanor
