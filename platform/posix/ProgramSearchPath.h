#pragma once
// Where a real program's files are looked for: the current directory first, then the maps
// installed with the program, found from the executable's real location, so that an
// installed program finds them whichever directory it is started from.

#include "platform/posix/PosixFiles.h"

namespace almanor {

// The current directory alone when the executable's location cannot be read.
PosixFiles::SearchPath ProgramSearchPath();

}  // namespace almanor
