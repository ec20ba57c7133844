/*
 * Builds PCX pictures in memory for the tests, and moves whole files to and from byte vectors.
 * PcxFile takes the picture's size from the header's corners, has PlaneLines turn the pixel
 * function into scan lines, packs those with EncodeRuns and joins the result to the header.
 */
#include "tests/pictures/PcxTestFiles.h"

#include <fstream>
#include <iterator>

namespace almanor::testing {

namespace {

// The low byte goes first: 639, or 27Fh, is stored as 7F 02. Only the low 16 bits are kept, so -1
// becomes FF FF.
void PutWord(Bytes& b, std::size_t offset, std::int32_t value) {
  b[offset] = static_cast<std::uint8_t>(value & 0xFF);
  b[offset + 1] = static_cast<std::uint8_t>((value >> 8) & 0xFF);
}

}  // namespace

Bytes PcxHeader(const PcxHeaderFields& f) {
  Bytes b(128, 0);
  b[0] = 10;
  b[1] = f.version;
  b[2] = f.encoding;
  b[3] = f.bitsPerPixel;
  PutWord(b, 4, f.xMin);
  PutWord(b, 6, f.yMin);
  PutWord(b, 8, f.xMax);
  PutWord(b, 10, f.yMax);
  PutWord(b, 12, f.horizontalResolution);
  PutWord(b, 14, f.verticalResolution);
  // The 48 palette bytes fill offsets 16 to 63. Offset 64 is not set and stays zero.
  std::copy(f.palette.begin(), f.palette.end(), b.begin() + 16);
  b[65] = f.planes;
  PutWord(b, 66, f.bytesPerLine);
  return b;
}

Bytes EncodeRuns(const Bytes& raw) {
  Bytes codes;
  for (std::size_t i = 0; i < raw.size();) {
    std::size_t run = 1;
    while (i + run < raw.size() && run < 63 && raw[i + run] == raw[i]) ++run;
    // The count sits in the low six bits, hence the limit of 63. Seventy equal bytes v give FF v
    // C7 v, and a lone C5 must become C1 C5 or it would read as a count.
    if (run > 1 || raw[i] >= 0xC0) codes.push_back(static_cast<std::uint8_t>(0xC0 + run));
    codes.push_back(raw[i]);
    i += run;
  }
  return codes;
}

Bytes PlaneLines(const std::function<int(int, int)>& pixel, int width, int height, int planes, int bytesPerLine) {
  Bytes raw;
  for (int y = 0; y < height; ++y)
    for (int p = 0; p < planes; ++p)
      for (int byte = 0; byte < bytesPerLine; ++byte) {
        std::uint8_t bits = 0;
        for (int bit = 0; bit < 8; ++bit) {
          const int x = byte * 8 + bit;
          // The leftmost pixel is the top bit, so x = 10 is bit 20h of byte 1. The width test
          // comes first, so pixel is not called for padding.
          if (x < width && (pixel(x, y) >> p) & 1) bits |= static_cast<std::uint8_t>(0x80 >> bit);
        }
        raw.push_back(bits);
      }
  return raw;
}

Bytes PcxFile(const PcxHeaderFields& f, const std::function<int(int, int)>& pixel) {
  const int width = f.xMax - f.xMin + 1, height = f.yMax - f.yMin + 1;
  return Join(PcxHeader(f), EncodeRuns(PlaneLines(pixel, width, height, f.planes, f.bytesPerLine)));
}

Bytes Join(Bytes a, const Bytes& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

void TempDirectory::Write(const std::string& name, const Bytes& bytes) const {
  std::ofstream out(Path() / name, std::ios::binary);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

Bytes ReadFileBytes(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

}  // namespace almanor::testing
