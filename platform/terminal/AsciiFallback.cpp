/*
 * Two independent lookups by code page 437 byte: a search through pairs for the line-drawing key,
 * and a string indexed by position for the ASCII look-alike. The first may find nothing, the
 * second has an answer for each of the 256 values.
 */
#include "platform/terminal/AsciiFallback.h"

#include <string_view>

namespace almanor {

namespace {

// Look-alikes for everything outside printable ASCII; box drawing becomes + - |.
constexpr std::string_view Lookalikes =
    " @@vo+*.o0o%%!!*><|!Ps_|^v><L-^v"
    "^"
    "CueaaaaceeeiiiAAEaAooouuyOUcLYPf"
    "aiounNao?--%%!<>###||||++||+++++"
    "++++-++++++++=+++++++++++++#####"
    "aBGpSsutOOOd8oen=+><()/~o..Vn2# ";
// 32 control positions, one for 127 and 128 for the upper half; a lost or extra character would
// shift all those after it.
static_assert(Lookalikes.size() == 161);

struct LineDrawing {
  std::uint8_t character;
  char key;
};
// Double lines have no VT100 equivalent and take the single-line shapes.
constexpr LineDrawing LineDrawings[] = {
    {0x10, '+'}, {0x11, ','}, {0x18, '-'}, {0x19, '.'}, {0x1A, '+'}, {0x1B, ','},
    {0x1E, '-'}, {0x1F, '.'},
    {0x07, '~'}, {0xF8, 'f'}, {0xF1, 'g'}, {0xF2, 'z'}, {0xF3, 'y'}, {0xE3, '{'},
    {0xF9, '~'}, {0xFA, '~'}, {0xFE, '0'}, {0xB0, 'a'}, {0xB1, 'a'}, {0xB2, 'a'},
    {0xDB, '0'}, {0xB3, 'x'}, {0xBA, 'x'}, {0xC4, 'q'}, {0xCD, 'q'},
    {0xDA, 'l'}, {0xC9, 'l'}, {0xD5, 'l'}, {0xD6, 'l'},
    {0xBF, 'k'}, {0xBB, 'k'}, {0xB8, 'k'}, {0xB7, 'k'},
    {0xC0, 'm'}, {0xC8, 'm'}, {0xD4, 'm'}, {0xD3, 'm'},
    {0xD9, 'j'}, {0xBC, 'j'}, {0xBE, 'j'}, {0xBD, 'j'},
    {0xC3, 't'}, {0xCC, 't'}, {0xC6, 't'}, {0xC7, 't'},
    {0xB4, 'u'}, {0xB9, 'u'}, {0xB5, 'u'}, {0xB6, 'u'},
    {0xC2, 'w'}, {0xCB, 'w'}, {0xD1, 'w'}, {0xD2, 'w'},
    {0xC1, 'v'}, {0xCA, 'v'}, {0xCF, 'v'}, {0xD0, 'v'},
    {0xC5, 'n'}, {0xCE, 'n'}, {0xD8, 'n'}, {0xD7, 'n'},
};

}  // namespace

char LineDrawingKey(std::uint8_t character) {
  for (const LineDrawing& d : LineDrawings)
    if (d.character == character) return d.key;
  return 0;
}

char AsciiLookalike(std::uint8_t character) {
  if (character < 32) return Lookalikes[character];
  if (character < 127) return static_cast<char>(character);
  // The printable range has no entries, so 127 follows 31 at index 32. 0xB3 gives 179 - 127 + 32 =
  // 84, which is '|', and 255 gives 160, the last index.
  return Lookalikes[character - 127 + 32];
}

}  // namespace almanor
