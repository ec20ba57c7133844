/*
 * Opens a picture through a headless platform rooted at the file's folder, accepts or refuses its
 * type, then sets mode and palette, draws it and returns the resulting screen.
 */
#include "tools/pcx2png/PictureFile.h"

#include "pictures/DrawPicture.h"
#include "pictures/OpenPicture.h"
#include "pictures/PCXHEADR.h"
#include "pictures/PictureMode.h"
#include "platform/headless/HeadlessPlatform.h"

namespace almanor {

PictureFileFrame RenderPictureFile(const std::filesystem::path& file) {
  // A bare file name has no parent path, so the current folder stands in.
  const std::string directory = file.has_parent_path() ? file.parent_path().string() : ".";
  HeadlessPlatform platform(directory);
  ProgramContext ctx(platform.Services());
  HeaderBuffer header(HeaderBufferSize, ' ');
  if (OpenPicture(ctx, file.filename().string(), header) != PictureOpenResult::Opened)
    return {std::nullopt, "cannot be opened as a picture"};
  PictureType type = GetPictureType(header);
  // Has to come before the check below, which would otherwise refuse the 640x200 type.
  if (type == PictureType::Screen640x200) type = PictureType::Vga640x480;
  if (type != PictureType::Vga640x480) {
    ClosePicture(ctx);
    return {std::nullopt, "picture type " + std::to_string(static_cast<int>(type)) + " is not shown on the map screen"};
  }
  SetPictureMode(ctx, false);
  SetPicturePalette(ctx, header, type);
  DrawPicture(ctx);
  return {RenderPictureFrame(platform.graphics), {}};
}

}  // namespace almanor
