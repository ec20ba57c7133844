#pragma once
// Writing a frame of the emulated screen as an 8-bit RGB PNG.

#include <string>

#include "platform/model/VgaFrame.h"

namespace almanor {

// False when the file cannot be written.
bool WriteFramePng(const Frame& frame, const std::string& path);

}  // namespace almanor
