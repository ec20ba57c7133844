#pragma once
// Writing the emulated 640x480 screen as an 8-bit RGB PNG.

#include <string>

#include "platform/model/VgaPlanes.h"

namespace almanor {

// The 6-bit colour components shown at full range (63 -> 255). False when the file
// cannot be written.
bool WriteScreenPng(const VgaPlanes& screen, const std::string& path);

}  // namespace almanor
