#pragma once
// A frame saved for the user as ALMANOR-SCREEN-n.PNG, n the first number not yet taken.

#include <filesystem>
#include <optional>

#include "platform/model/VgaFrame.h"

namespace almanor {

// Answers the file written, or nothing when it could not be written whole.
std::optional<std::filesystem::path> SaveScreenshot(const Frame& frame, const std::filesystem::path& directory);

}  // namespace almanor
