/*
 * Encodes the graphics screen as a PNG in memory and wraps PNG bytes in kitty graphics commands.
 * WritePng drives either row source in one order: header, transform, then rows from 0 upwards, and
 * a row's pointer holds only until the next row is asked for. libpng hands its output to Append,
 * which collects it in a string. A libpng failure comes out as an empty string, and KittyImage
 * turns that into no command at all.
 */
#include "platform/terminal/KittyImage.h"

#include <glib.h>
#include <png.h>

#include <vector>

#include "platform/model/AreaScaler.h"
#include "platform/model/VgaFrame.h"

#include "platform/terminal/ColourMapping.h"

namespace almanor {

namespace {

constexpr int PaletteSize = 16;
constexpr int PaletteBits = 4;
constexpr int PaletteRowBytes = GraphicsWidth * PaletteBits / 8;
constexpr int ChannelBits = 8;
constexpr int BandRows = 32;
constexpr int RgbCompression = 6;
// The protocol takes at most 4096 bytes of base64 in one command.
constexpr std::size_t ChunkBytes = 4096;

// The io pointer is the output string that WritePng registered with png_set_write_fn.
void Append(png_structp png, png_bytep data, png_size_t length) {
  static_cast<std::string*>(png_get_io_ptr(png))->append(reinterpret_cast<const char*>(data), length);
}
// A string has nothing to flush, but a null callback would make libpng use its default flush,
// which takes the io pointer for a FILE.
void NoFlush(png_structp) {}

// What a PNG is made of: its header, a palette where it has one, and its rows in order.
class PngSource {
 public:
  virtual ~PngSource() = default;
  virtual void Header(png_structp png, png_infop info) const = 0;
  // How the rows given differ from the rows written, set up after the header is out.
  virtual void Transform(png_structp) const {}
  // WritePng asks for rows in rising order from 0, and a source may reuse one buffer for all of
  // them.
  virtual const png_byte* Row(int y) = 0;
  virtual int Height() const = 0;
};

// Two pixels a byte, the left one in the high half.
class PaletteRows : public PngSource {
 public:
  explicit PaletteRows(const VgaPlanes& planes) : planes_(planes) {}
  void Header(png_structp png, png_infop info) const override {
    png_set_IHDR(png, info, GraphicsWidth, GraphicsHeight, PaletteBits, PNG_COLOR_TYPE_PALETTE, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_color palette[PaletteSize];
    for (int value = 0; value < PaletteSize; ++value) {
      const Rgb8 colour = PixelValueColour(planes_, value);
      palette[value] = {colour.red, colour.green, colour.blue};
    }
    // libpng copies the palette, so the local array may go out of scope here.
    png_set_PLTE(png, info, palette, PaletteSize);
    // Palette pictures compress best unfiltered.
    png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_NONE);
    png_set_compression_level(png, 9);
  }
  const png_byte* Row(int y) override {
    // Pixel values 3 and 10 side by side become the byte 0x3A. The width is even, so x + 1 stays
    // inside the row.
    for (int x = 0; x < GraphicsWidth; x += 2)
      row_[x / 2] = static_cast<png_byte>(planes_.PixelValue(x, y) << 4 | planes_.PixelValue(x + 1, y));
    return row_;
  }
  int Height() const override { return GraphicsHeight; }

 private:
  const VgaPlanes& planes_;
  png_byte row_[PaletteRowBytes];
};

// The picture scaled by area, red, green, blue and a filler byte a pixel in memory.
class ScaledRows : public PngSource {
 public:
  ScaledRows(const VgaPlanes& planes, int width, int height)
      : frame_(RenderPictureFrame(planes)),
        scaler_(GraphicsWidth, GraphicsHeight, width, height),
        band_(static_cast<std::size_t>(width) * BandRows) {}
  void Header(png_structp png, png_infop info) const override {
    png_set_IHDR(png, info, static_cast<png_uint_32>(scaler_.TargetWidth()),
                 static_cast<png_uint_32>(scaler_.TargetHeight()), ChannelBits, PNG_COLOR_TYPE_RGB,
                 PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_set_compression_level(png, RgbCompression);
  }
  // The rows in memory have four bytes a pixel while the header promises three. With this setting
  // libpng drops the fourth byte of each pixel as it writes.
  void Transform(png_structp png) const override { png_set_filler(png, 0, PNG_FILLER_AFTER); }
  const png_byte* Row(int y) override {
    if (y % BandRows == 0) scaler_.ScaleRows(frame_, y, BandRows, band_.data(), scaler_.TargetWidth(), PixelOrder::Rgba);
    return reinterpret_cast<const png_byte*>(band_.data() + static_cast<std::size_t>(y % BandRows) * scaler_.TargetWidth());
  }
  int Height() const override { return scaler_.TargetHeight(); }

 private:
  Frame frame_;
  AreaScaler scaler_;
  std::vector<std::uint32_t> band_;
};

// Only plain locals live here: libpng reports a failure by a long jump back to setjmp.
bool WritePng(PngSource& source, std::string& out) {
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png ? png_create_info_struct(png) : nullptr;
  // Covers both failed creations: without a png there is no info either, and libpng accepts a null
  // png to destroy.
  if (info == nullptr) {
    png_destroy_write_struct(&png, nullptr);
    return false;
  }
  // Must stand before the first call that can fail, as libpng jumps back here from any later one.
  // The source and the string belong to the caller and outlive the jump.
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    return false;
  }
  png_set_write_fn(png, &out, Append, NoFlush);
  source.Header(png, info);
  png_write_info(png, info);
  source.Transform(png);
  for (int y = 0; y < source.Height(); ++y) png_write_row(png, source.Row(y));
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
  PaletteRows rows(planes);
  std::string out;
  // Drops whatever part of the PNG was written before the failure.
  if (!WritePng(rows, out)) return {};
  return out;
}

std::string ScaledPicturePng(const VgaPlanes& planes, int width, int height) {
  ScaledRows rows(planes, width, height);
  std::string out;
  if (!WritePng(rows, out)) return {};
  return out;
}

std::string KittyImage(std::string_view png, CanvasCells cells) {
  // FitPicture gives zero columns when the terminal has no room for the picture.
  if (png.empty() || cells.columns == 0) return {};
  const std::string data = Base64(png);
  std::string out;
  // 10000 characters of base64 go out as 4096, 4096 and 1808, marked m=1, m=1 and m=0. Exactly
  // 4096 make a single command with m=0.
  for (std::size_t at = 0; at < data.size(); at += ChunkBytes) {
    out += "\x1b_G";
    // Only the first command describes the image; the later ones carry just the m key and more
    // data.
    if (at == 0)
      out += "a=T,f=100,q=2,C=1,c=" + std::to_string(cells.columns) + ",r=" + std::to_string(cells.rows) + ",";
    out += at + ChunkBytes < data.size() ? "m=1;" : "m=0;";
    out.append(data, at, ChunkBytes);
    out += "\x1b\\";
  }
  return out;
}

}  // namespace almanor
