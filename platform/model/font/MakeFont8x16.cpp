// Build-time generator of the code page 437 font: picks the 8x16 glyph of every code
// page 437 character out of a Unifont hex file and writes it as a C++ table.
//
//   MakeFont8x16 unifont.hex Font8x16.cpp

#include <array>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <map>
#include <string>

#include "platform/model/CodePage437.h"

namespace {

constexpr int GlyphLines = 16;
constexpr std::size_t NarrowGlyphDigits = GlyphLines * 2;  // wide 16x16 glyphs have 64

using Glyph = std::array<std::uint8_t, GlyphLines>;

// The narrow glyphs of the hex file by code point. Wide glyphs cannot be shown in an
// 8-pixel cell and are left out.
std::map<char32_t, Glyph> ReadNarrowGlyphs(std::istream& hex) {
  std::map<char32_t, Glyph> glyphs;
  std::string line;
  while (std::getline(hex, line)) {
    const auto colon = line.find(':');
    if (colon == std::string::npos || line.size() - colon - 1 != NarrowGlyphDigits) continue;
    Glyph glyph{};
    for (int i = 0; i < GlyphLines; ++i)
      glyph[i] = static_cast<std::uint8_t>(std::stoul(line.substr(colon + 1 + 2 * i, 2), nullptr, 16));
    glyphs[static_cast<char32_t>(std::stoul(line.substr(0, colon), nullptr, 16))] = glyph;
  }
  return glyphs;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::cerr << "usage: MakeFont8x16 unifont.hex Font8x16.cpp\n";
    return 2;
  }
  std::ifstream hex(argv[1]);
  if (!hex) {
    std::cerr << "MakeFont8x16: cannot read " << argv[1] << " (Debian package unifont)\n";
    return 1;
  }
  const auto glyphs = ReadNarrowGlyphs(hex);

  std::ofstream out(argv[2]);
  out << "// Generated at build time from the narrow glyphs of GNU Unifont; do not edit.\n"
         "#include \"platform/model/Font8x16.h\"\n\n"
         "namespace almanor {\n\n"
         "const std::array<std::uint8_t, 256 * 16> CodePage437Font = {\n";
  for (int position = 0; position < 256; ++position) {
    Glyph glyph{};
    if (position != 0) {
      const auto found = glyphs.find(almanor::CodePage437ToUnicode(static_cast<std::uint8_t>(position)));
      if (found == glyphs.end()) {
        std::cerr << "MakeFont8x16: no 8x16 glyph for code page 437 position " << position << "\n";
        return 1;
      }
      glyph = found->second;
    }
    out << "   ";
    for (std::uint8_t line : glyph) {
      char byte[8];
      std::snprintf(byte, sizeof byte, " 0x%02X,", line);
      out << byte;
    }
    out << "  // " << position << "\n";
  }
  out << "};\n\n}  // namespace almanor\n";
  return out.good() ? 0 : 1;
}
