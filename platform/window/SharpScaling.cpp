#include "platform/window/SharpScaling.h"

#include <algorithm>

namespace almanor {

PixelRect ScreenArea(int outputWidth, int outputHeight) {
  // The wider of the two shapes gets bars at its sides, the taller above and below.
  const bool wider = outputWidth * AreaBaseHeight > outputHeight * AreaBaseWidth;
  const int width = wider ? outputHeight * AreaBaseWidth / AreaBaseHeight : outputWidth;
  const int height = wider ? outputHeight : outputWidth * AreaBaseHeight / AreaBaseWidth;
  return {(outputWidth - width) / 2, (outputHeight - height) / 2, width, height};
}

WholeFactors WholeEnlargement(int frameWidth, int frameHeight, const PixelRect& area) {
  return {std::max(1, area.width / frameWidth), std::max(1, area.height / frameHeight)};
}

int OpeningMultiple(int usableWidth, int usableHeight) {
  return std::max(1, std::min(usableWidth / AreaBaseWidth, usableHeight / AreaBaseHeight));
}

}  // namespace almanor
