#pragma once
// A PCX picture file drawn as the map screen draws it (type, palette and decoding, with
// the map screen's rule on types), on an emulated 640x480 screen.

#include <filesystem>
#include <optional>
#include <string>

#include "platform/model/VgaFrame.h"

namespace almanor {

struct PictureFileFrame {
  std::optional<Frame> frame;
  std::string refusal;  // why there is no frame
};

PictureFileFrame RenderPictureFile(const std::filesystem::path& file);

}  // namespace almanor
