/*
 * Closes files and printer channels, then resets the context's records of them.
 */
#include "kit/CloseAllFiles.h"

namespace almanor {

void CloseAllFiles(ProgramContext& ctx) {
  ctx.platform.files.CloseAll();
  ctx.pictureReader.fileHandle = -1;
  ctx.platform.printer.CloseAllChannels();
  ctx.printerChannel = {};
}

}  // namespace almanor
