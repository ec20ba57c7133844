/*
 * Builds a whole PCX file in memory: a fixed header with the palette, then the picture from top to
 * bottom. Each row is split into four bit planes, lowest bit first, and each plane line is packed
 * separately, so no run crosses from one line into the next.
 */
#include "tools/mapgen/PcxWriter.h"

namespace almanor::mapgen {
namespace {

constexpr int Planes = 4;
constexpr int BytesPerLine = PictureWidth / 8;
constexpr std::uint8_t RunMark = 0xC0;
constexpr int LongestRun = 63;

// Low byte first: 639 is 0x027F and is stored as 7F 02.
void PutWord(std::vector<std::uint8_t>& out, std::size_t at, int value) {
  out[at] = static_cast<std::uint8_t>(value & 0xFF);
  out[at + 1] = static_cast<std::uint8_t>((value >> 8) & 0xFF);
}

std::vector<std::uint8_t> Header(const Palette& palette) {
  std::vector<std::uint8_t> header(PcxHeaderSize, 0);
  header[0] = 10;  // manufacturer
  header[1] = 5;   // version: the header palette is valid
  header[2] = 1;   // run-length encoding
  header[3] = 1;   // bits per pixel in each plane
  // The window's corners are inclusive, so the far one is 639, 479; the near corner in bytes 4 to
  // 7 stays 0.
  PutWord(header, 8, PictureWidth - 1);
  PutWord(header, 10, PictureHeight - 1);
  PutWord(header, 12, PictureWidth);
  PutWord(header, 14, PictureHeight);
  for (std::size_t n = 0; n < palette.size(); ++n) {
    header[16 + 3 * n] = palette[n].red;
    header[17 + 3 * n] = palette[n].green;
    header[18 + 3 * n] = palette[n].blue;
  }
  header[65] = Planes;
  PutWord(header, 66, BytesPerLine);
  PutWord(header, 68, 1);  // palette information: colour
  return header;
}

// Bit 7 of each byte is the leftmost of its eight pixels.
std::vector<std::uint8_t> PlaneLine(const Canvas& canvas, int y, int plane) {
  std::vector<std::uint8_t> line(BytesPerLine, 0);
  for (int x = 0; x < PictureWidth; ++x) {
    // Pixel 10 sets 0x80 >> 2 = 0x20 in byte 1.
    if ((canvas.At(x, y) >> plane) & 1) line[x / 8] |= static_cast<std::uint8_t>(0x80 >> (x % 8));
  }
  return line;
}

}  // namespace

void EncodeRuns(const std::vector<std::uint8_t>& line, std::vector<std::uint8_t>& out) {
  for (std::size_t i = 0; i < line.size();) {
    std::size_t run = 1;
    while (i + run < line.size() && run < LongestRun && line[i + run] == line[i]) ++run;
    // A lone 0xC5 must be written as C1 C5, or a reader would take it for a count. A line of 80
    // equal bytes v becomes FF v D1 v, runs of 63 and 17.
    if (run > 1 || line[i] >= RunMark) out.push_back(static_cast<std::uint8_t>(RunMark + run));
    out.push_back(line[i]);
    i += run;
  }
}

std::vector<std::uint8_t> EncodePcx(const Canvas& canvas, const Palette& palette) {
  std::vector<std::uint8_t> file = Header(palette);
  for (int y = 0; y < PictureHeight; ++y) {
    for (int plane = 0; plane < Planes; ++plane) EncodeRuns(PlaneLine(canvas, y, plane), file);
  }
  return file;
}

}  // namespace almanor::mapgen
