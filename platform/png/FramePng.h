#pragma once
// A frame of the emulated screen as an 8-bit RGB PNG, through libpng.

#include <cstdint>
#include <string>
#include <vector>

#include "platform/model/VgaFrame.h"

namespace almanor {

// The PNG file's bytes; empty when libpng fails.
std::vector<std::uint8_t> EncodeFramePng(const Frame& frame);
// False when the file cannot be written whole.
bool WriteFramePng(const Frame& frame, const std::string& path);

}  // namespace almanor
