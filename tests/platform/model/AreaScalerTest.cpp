// Area-weighted scaling against a reference that integrates each target pixel's square
// over the frame in floating point, and the properties the displays rely on.

#include "platform/model/AreaScaler.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <tuple>
#include <vector>

namespace almanor {
namespace {

// A frame with sharp one-pixel detail everywhere: the hardest case for any scaler.
Frame Checkered(int width, int height) {
  Frame frame{width, height, std::vector<std::uint32_t>(static_cast<std::size_t>(width) * height)};
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x)
      frame.pixels[static_cast<std::size_t>(y) * width + x] =
          ((x + y) % 2 ? 0xFFFF55u : 0x0000AAu) ^ static_cast<std::uint32_t>((x * 7 + y * 13) % 64);
  return frame;
}

double Overlap(double low, double high, double cellLow, double cellHigh) {
  return std::max(0.0, std::min(high, cellHigh) - std::max(low, cellLow));
}

// Each target pixel as the exact average of the frame area under it.
Frame Reference(const Frame& frame, int width, int height) {
  Frame out{width, height, std::vector<std::uint32_t>(static_cast<std::size_t>(width) * height)};
  const double sx = double(frame.width) / width, sy = double(frame.height) / height;
  for (int ty = 0; ty < height; ++ty)
    for (int tx = 0; tx < width; ++tx) {
      double rgb[3] = {};
      const int x0 = int(tx * sx), x1 = std::min(frame.width - 1, int((tx + 1) * sx));
      const int y0 = int(ty * sy), y1 = std::min(frame.height - 1, int((ty + 1) * sy));
      for (int y = y0; y <= y1; ++y)
        for (int x = x0; x <= x1; ++x) {
          const double w = Overlap(tx * sx, (tx + 1) * sx, x, x + 1) * Overlap(ty * sy, (ty + 1) * sy, y, y + 1);
          const std::uint32_t p = frame.pixels[static_cast<std::size_t>(y) * frame.width + x];
          for (int c = 0; c < 3; ++c) rgb[c] += w * ((p >> (16 - 8 * c)) & 0xFF);
        }
      std::uint32_t pixel = 0;
      for (int c = 0; c < 3; ++c) pixel = pixel << 8 | std::uint32_t(std::lround(rgb[c] / (sx * sy)));
      out.pixels[static_cast<std::size_t>(ty) * width + tx] = pixel;
    }
  return out;
}

int LargestChannelDifference(std::uint32_t a, std::uint32_t b) {
  int largest = 0;
  for (int c = 0; c < 3; ++c) largest = std::max(largest, std::abs(int((a >> (8 * c)) & 0xFF) - int((b >> (8 * c)) & 0xFF)));
  return largest;
}

struct Size {
  int width, height;
};

TEST(AreaScaler, EqualsTheReferenceAtEverySizeTheDisplaysUse) {
  const std::vector<std::pair<Size, Size>> cases = {
      {{720, 400}, {720, 400}},    // as it is
      {{640, 480}, {1280, 960}},   // a whole factor
      {{720, 400}, {1280, 960}},   // the window on a full-HD desktop before
      {{720, 400}, {960, 720}},    // a 1366x768 desktop
      {{720, 400}, {1386, 1040}},  // a full-HD desktop with a panel
      {{720, 400}, {1440, 1080}},  // full screen on 1920x1080
      {{640, 480}, {1386, 1040}},
      {{720, 400}, {640, 480}},    // narrowed and heightened at once
      {{640, 480}, {567, 425}},    // a kitty picture in small cells
      {{7, 5}, {3, 2}},            // a strong reduction
  };
  for (const auto& [from, to] : cases) {
    const Frame frame = Checkered(from.width, from.height);
    const Frame scaled = Scaled(frame, to.width, to.height);
    const Frame reference = Reference(frame, to.width, to.height);
    int worst = 0;
    for (std::size_t i = 0; i < scaled.pixels.size(); ++i)
      worst = std::max(worst, LargestChannelDifference(scaled.pixels[i], reference.pixels[i]));
    EXPECT_LE(worst, 1) << from.width << "x" << from.height << " to " << to.width << "x" << to.height;
  }
}

TEST(AreaScaler, WeightsAddUpAndDropNothing) {
  for (const auto& [frameLength, targetLength] : std::vector<std::pair<int, int>>{
           {720, 1280}, {400, 960}, {720, 640}, {480, 425}, {640, 1920}, {5, 3}, {1, 7}}) {
    const AxisWeights axis(frameLength, targetLength);
    std::vector<std::uint32_t> received(static_cast<std::size_t>(frameLength));
    for (int t = 0; t < targetLength; ++t) {
      const AxisWeights::Taps taps = axis.At(t);
      std::uint32_t sum = 0;
      for (std::size_t i = 0; i < taps.weights.size(); ++i) {
        EXPECT_GT(taps.weights[i], 0u);
        sum += taps.weights[i];
        received[static_cast<std::size_t>(taps.first) + i] += taps.weights[i];
      }
      EXPECT_EQ(sum, AxisWeights::Whole) << frameLength << " to " << targetLength << ", pixel " << t;
    }
    for (int f = 0; f < frameLength; ++f)
      EXPECT_GT(received[static_cast<std::size_t>(f)], 0u) << frameLength << " to " << targetLength << ", frame pixel " << f;
  }
}

TEST(AreaScaler, AnEnlargementBlendsAtMostOnePixelAtEachEdge) {
  for (const auto& [frameLength, targetLength] :
       std::vector<std::pair<int, int>>{{720, 1280}, {400, 960}, {720, 1386}, {400, 1040}, {640, 1280}, {480, 960}}) {
    const AxisWeights axis(frameLength, targetLength);
    int blended = 0;
    for (int t = 0; t < targetLength; ++t) {
      const std::size_t taps = axis.At(t).weights.size();
      EXPECT_LE(taps, 2u);
      blended += taps == 2;
    }
    EXPECT_LE(blended, frameLength - 1) << frameLength << " to " << targetLength;
    if (targetLength % frameLength == 0) {
      EXPECT_EQ(blended, 0) << "a whole factor is the nearest pixel";
    }
  }
}

// A display redraws only what changed: scaling the target pixels a change reaches onto
// the old picture gives the whole new picture.
TEST(AreaScaler, TheTargetOfAChangeIsEverythingItReaches) {
  const std::vector<std::pair<Size, PixelRect>> cases = {
      {{1280, 960}, {9 * 40, 16 * 12, 9, 16}},  // one text cell
      {{1386, 1040}, {0, 0, 1, 1}},             // the corner pixel
      {{960, 720}, {719, 399, 1, 1}},           // the opposite one
      {{567, 425}, {100, 37, 250, 300}},        // a reduction
  };
  for (const auto& [to, change] : cases) {
    Frame before = Checkered(720, 400), after = before;
    for (int y = change.y; y < change.y + change.height; ++y)
      for (int x = change.x; x < change.x + change.width; ++x) after.pixels[static_cast<std::size_t>(y) * 720 + x] = 0xFFFFFF;
    const AreaScaler scaler(720, 400, to.width, to.height);
    Frame shown = Scaled(before, to.width, to.height);
    scaler.Scale(after, scaler.TargetOf(change), shown.pixels.data(), to.width);
    EXPECT_EQ(shown.pixels, Scaled(after, to.width, to.height).pixels) << to.width << "x" << to.height;
  }
}

TEST(AreaScaler, WritesOnlyItsAreaInEitherPixelOrder) {
  const Frame frame{2, 1, {0x102030, 0x405060}};
  std::vector<std::uint32_t> target(4 * 3, 0xDEADBEEF);
  const AreaScaler scaler(2, 1, 4, 2);
  scaler.Scale(frame, {1, 0, 2, 2}, target.data() + 4, 4, PixelOrder::Rgba);  // rows 1-2 of a 4x3 buffer
  const std::vector<std::uint32_t> expected = {
      0xDEADBEEF, 0xDEADBEEF, 0xDEADBEEF, 0xDEADBEEF,
      0xDEADBEEF, 0xFF302010, 0xFF605040, 0xDEADBEEF,
      0xDEADBEEF, 0xFF302010, 0xFF605040, 0xDEADBEEF,
  };
  EXPECT_EQ(target, expected);
}

// A band of rows at a time, in a band's own memory, gives the rows of the whole scaling,
// a last band past the target's end included.
TEST(AreaScaler, BandsOfRowsMakeTheWhole) {
  const Frame frame = Checkered(640, 480);
  for (const auto& [width, height, band] : {std::tuple{576, 432, 32}, {1000, 750, 7}, {250, 190, 64}}) {
    SCOPED_TRACE(std::to_string(width) + "x" + std::to_string(height) + " in bands of " + std::to_string(band));
    const Frame whole = Scaled(frame, width, height);
    const AreaScaler scaler(640, 480, width, height);
    std::vector<std::uint32_t> rows(static_cast<std::size_t>(width) * band);
    for (int first = 0; first < height; first += band) {
      scaler.ScaleRows(frame, first, band, rows.data(), width);
      for (int y = first; y < std::min(height, first + band); ++y)
        ASSERT_TRUE(std::equal(rows.begin() + (y - first) * width, rows.begin() + (y - first + 1) * width,
                               whole.pixels.begin() + y * width))
            << "row " << y;
    }
  }
}

}  // namespace
}  // namespace almanor
