#pragma once
// Whether a picture file is there, without ever asking the user anything.

#include <string_view>

#include "platform/PrinterFiles.h"

namespace almanor {

// True when a regular file of that name (1 to 64 characters) is in the current directory.
bool FileExists(Files& files, std::string_view name);

}  // namespace almanor
