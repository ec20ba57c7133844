/*
 * Works out whole scale factors by integer division, which rounds down.
 */
#include "platform/window/SharpScaling.h"

#include <algorithm>

namespace almanor {

WholeFactors WholeEnlargement(int frameWidth, int frameHeight, const PixelRect& area) {
  // Each axis on its own: 640x200 on 1280x960 gives 2 and 4.
  return {std::max(1, area.width / frameWidth), std::max(1, area.height / frameHeight)};
}

int OpeningMultiple(int usableWidth, int usableHeight) {
  return std::max(1, std::min(usableWidth / AreaBaseWidth, usableHeight / AreaBaseHeight));
}

}  // namespace almanor
