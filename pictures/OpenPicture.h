#pragma once
// Opening a PCX picture file: its header into the caller's buffer, the file left at its
// first data byte for DrawPicture.

#include <string_view>

#include "pictures/PCXHEADR.h"
#include "records/ProgramContext.h"

namespace almanor {

enum class PictureOpenResult {
  Opened,
  NameUnusable,       // empty, or longer than 65 characters
  FileMissing,        // no such file, or it cannot be opened
  HeaderUnreadable,   // shorter than its 128-byte header
  NotRunLength,       // an encoding other than run-length
  HeaderBufferShort,  // the caller's buffer cannot take the header
  PaletteUnreadable,  // an 8-bit picture without its 768-byte palette at the end
};

PictureOpenResult OpenPicture(ProgramContext& ctx, std::string_view fileName, HeaderBuffer& header);
// Closes the open picture, if any, without drawing it.
void ClosePicture(ProgramContext& ctx);

}  // namespace almanor
