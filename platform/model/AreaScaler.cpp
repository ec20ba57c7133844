/*
 * Scales a frame in two passes with fixed-point weights. The constructor works out, for each axis,
 * which frame pixels a target pixel covers and by how much. Scale and ScaleRows clip the wanted
 * area, find where its top-left pixel lies in the caller's memory and hand both to ScaleArea,
 * which blends frame rows across through a small cache, adds the scaled rows down and packs the
 * result. A scaler keeps no frame, so one serves any number of frames of the size it was built
 * for.
 */
#include "platform/model/AreaScaler.h"

#include <algorithm>
#include <array>
#include <cstring>

namespace almanor {

namespace {

constexpr int Channels = 3;
// A row scaled across keeps each channel with 8 bits of fraction, so that the weights
// down can be added in 32 bits: Whole times 255 << 8 stays below 2 to the 32.
constexpr int FractionBits = 8;
constexpr int WeightBits = 16;
static_assert(AxisWeights::Whole == 1u << WeightBits);

// In units of 1/(frameLength * targetLength) of the axis, a frame pixel is targetLength
// long and a target pixel frameLength: every edge falls on a whole unit.
std::uint32_t Weight(std::int64_t overlap, std::int64_t targetPixelLength) {
  // Half the divisor is added to round to the nearest: with 3 pixels scaled to 2, overlaps of 2
  // and 1 out of 3 give 43691 and 21845.
  return static_cast<std::uint32_t>((overlap * AxisWeights::Whole + targetPixelLength / 2) / targetPixelLength);
}

std::uint32_t Channel(std::uint32_t pixel, int channel) { return (pixel >> (16 - 8 * channel)) & 0xFF; }

std::uint32_t Pack(const std::uint32_t (&rgb)[Channels], PixelOrder order) {
  if (order == PixelOrder::Xrgb) return rgb[0] << 16 | rgb[1] << 8 | rgb[2];
  // On a little-endian machine the lowest byte comes first in memory, so red sits in the low bits
  // here and alpha in the high ones.
  return rgb[0] | rgb[1] << 8 | rgb[2] << 16 | 0xFF000000u;
}

// One frame row scaled across, each channel a fixed-point number.
void ScaleRow(const std::uint32_t* frameRow, const AxisWeights& across, int first, int count, std::uint32_t* out) {
  constexpr int Shift = WeightBits - FractionBits;
  for (int x = 0; x < count; ++x) {
    const AxisWeights::Taps taps = across.At(first + x);
    std::uint32_t rgb[Channels] = {};
    for (std::size_t i = 0; i < taps.weights.size(); ++i) {
      const std::uint32_t pixel = frameRow[taps.first + static_cast<int>(i)];
      for (int c = 0; c < Channels; ++c) rgb[c] += taps.weights[i] * Channel(pixel, c);
    }
    // The weights add up to 65536, so a full channel sums to 65536 * 255 and leaves here as 65280,
    // which is 255 with 8 bits of fraction.
    for (int c = 0; c < Channels; ++c) out[x * Channels + c] = (rgb[c] + (1u << (Shift - 1))) >> Shift;
  }
}

// The scaled rows of a few frame rows, since neighbouring target rows share frame rows.
class RowCache {
 public:
  RowCache(const Frame& frame, const AxisWeights& across, int first, int count)
      : frame_(frame), across_(across), first_(first), count_(count) {}

  const std::uint32_t* Row(int frameRow) {
    // Rows whose numbers differ by a multiple of 8 share a slot, such as 3 and 11. A returned
    // pointer therefore holds its row only until another row of that slot is asked for.
    Slot& slot = slots_[static_cast<std::size_t>(frameRow) % slots_.size()];
    if (slot.frameRow != frameRow) {
      slot.values.resize(static_cast<std::size_t>(count_) * Channels);
      ScaleRow(frame_.pixels.data() + static_cast<std::size_t>(frameRow) * frame_.width, across_, first_, count_,
               slot.values.data());
      slot.frameRow = frameRow;
    }
    return slot.values.data();
  }

 private:
  struct Slot {
    // No frame row is -1, so a fresh slot never passes for a filled one.
    int frameRow = -1;
    std::vector<std::uint32_t> values;
  };
  const Frame& frame_;
  const AxisWeights& across_;
  int first_, count_;
  std::array<Slot, 8> slots_;
};

// Channels with `fraction` bits of fraction, rounded to whole values and packed.
void WritePixels(const std::uint32_t* values, int fraction, int count, std::uint32_t* out, PixelOrder order) {
  // Half a unit rounds to the nearest, so fraction must be at least 1. With 24 bits the largest
  // sum, 65536 * 65280, still has room for the added half in 32 bits.
  const std::uint32_t half = 1u << (fraction - 1);
  for (int x = 0; x < count; ++x) {
    std::uint32_t rgb[Channels];
    for (int c = 0; c < Channels; ++c) rgb[c] = (values[x * Channels + c] + half) >> fraction;
    out[x] = Pack(rgb, order);
  }
}

}  // namespace

AxisWeights::AxisWeights(int frameLength, int targetLength)
    : frameLength_(frameLength), targetLength_(targetLength) {
  const std::int64_t framePixel = targetLength, targetPixel = frameLength;
  for (int i = 0; i < targetLength; ++i) {
    const std::int64_t low = i * targetPixel, high = low + targetPixel;
    // The end is exclusive, hence high - 1: from 4 pixels to 2, target 0 spans 0 to 4 and takes
    // frame pixels 0 and 1, where high itself would add pixel 2 with no overlap.
    const int first = static_cast<int>(low / framePixel), last = static_cast<int>((high - 1) / framePixel);
    first_.push_back(first);
    start_.push_back(weights_.size());
    std::uint32_t sum = 0;
    for (int j = first; j <= last; ++j) {
      const std::int64_t overlap = std::min(high, (j + 1) * framePixel) - std::max(low, j * framePixel);
      weights_.push_back(Weight(overlap, targetPixel));
      sum += weights_.back();
    }
    // Rounding may leave the sum a little off Whole: the largest share absorbs it.
    auto largest = std::max_element(weights_.begin() + static_cast<std::ptrdiff_t>(start_.back()), weights_.end());
    *largest += Whole - sum;
  }
  // One more start closes the last target pixel's weights, since At reads start_[i + 1].
  start_.push_back(weights_.size());
}

AxisWeights::Taps AxisWeights::At(int target) const {
  const auto i = static_cast<std::size_t>(target);
  // The span points into weights_, so it must not outlive this object.
  return {first_[i], std::span<const std::uint32_t>(weights_).subspan(start_[i], start_[i + 1] - start_[i])};
}

AxisWeights::Range AxisWeights::TargetsOf(int from, int count) const {
  // Target i covers [i * frameLength, (i + 1) * frameLength), frame pixel j
  // [j * targetLength, (j + 1) * targetLength): they meet where both overlap.
  const std::int64_t low = std::int64_t{from} * targetLength_, high = std::int64_t{from + count} * targetLength_;
  const int first = static_cast<int>(low / frameLength_);
  // The end rounds up to take in a target pixel that is reached only in part: from 3 pixels to 2,
  // frame pixel 1 spans 2 to 4, which gives first 0 and end 2, both target pixels.
  const int end = static_cast<int>((high + frameLength_ - 1) / frameLength_);
  return {first, std::max(0, end - first)};
}

AreaScaler::AreaScaler(int frameWidth, int frameHeight, int targetWidth, int targetHeight)
    : across_(frameWidth, targetWidth), down_(frameHeight, targetHeight) {}

PixelRect AreaScaler::TargetOf(const PixelRect& frameArea) const {
  // An empty area has to stop here, because TargetsOf rounds outwards: from 3 pixels to 2, no
  // pixels at 1 would still give one target pixel.
  if (frameArea.Empty()) return {};
  const AxisWeights::Range across = across_.TargetsOf(frameArea.x, frameArea.width);
  const AxisWeights::Range down = down_.TargetsOf(frameArea.y, frameArea.height);
  return {across.first, down.first, across.count, down.count};
}

PixelRect AreaScaler::Clipped(const PixelRect& targetArea) const {
  const int left = std::max(0, targetArea.x), top = std::max(0, targetArea.y);
  const int right = std::min(TargetWidth(), targetArea.x + targetArea.width);
  const int bottom = std::min(TargetHeight(), targetArea.y + targetArea.height);
  // An area wholly outside the target gets a width or height of zero or less, so callers test for
  // an empty result before they use it.
  return {left, top, right - left, bottom - top};
}

// The frame must have the size given to the constructor, since the weights index its pixels
// without a check. The offset uses the clipped corner, so pixels keep their place when part of the
// area is cut off.
void AreaScaler::Scale(const Frame& frame, const PixelRect& targetArea, std::uint32_t* target, int stride,
                       PixelOrder order) const {
  const PixelRect area = Clipped(targetArea);
  if (area.Empty()) return;
  ScaleArea(frame, area, target + static_cast<std::ptrdiff_t>(area.y) * stride + area.x, stride, order);
}

void AreaScaler::ScaleRows(const Frame& frame, int first, int count, std::uint32_t* rows, int stride,
                           PixelOrder order) const {
  const PixelRect area = Clipped({0, first, TargetWidth(), count});
  if (area.Empty()) return;
  // Rows cut off above the target still take up their place in the band: with first at -2, target
  // row 0 goes to rows + 2 * stride and the two rows before it stay untouched.
  ScaleArea(frame, area, rows + static_cast<std::ptrdiff_t>(area.y - first) * stride, stride, order);
}

void AreaScaler::ScaleArea(const Frame& frame, const PixelRect& area, std::uint32_t* topLeft, int stride,
                           PixelOrder order) const {
  const int width = area.width;
  RowCache rows(frame, across_, area.x, width);
  std::vector<std::uint32_t> sums(static_cast<std::size_t>(width) * Channels);
  int copyableFrom = -1;  // the frame row that the previous target row shows alone, if any
  for (int y = area.y; y < area.y + area.height; ++y) {
    std::uint32_t* out = topLeft + static_cast<std::ptrdiff_t>(y - area.y) * stride;
    const AxisWeights::Taps taps = down_.At(y);
    // A single frame row carries the full weight, so the pass down is skipped and the values have
    // only the 8 bits of fraction from the pass across.
    if (taps.weights.size() == 1) {
      // From 2 rows to 6, target rows 0 to 2 all show frame row 0: the first is written and the
      // next two are copied from the row above. The first row of an area is never copied, as no
      // frame row equals -1.
      if (taps.first == copyableFrom)
        std::memcpy(out, out - stride, static_cast<std::size_t>(width) * sizeof *out);
      else
        WritePixels(rows.Row(taps.first), FractionBits, width, out, order);
      copyableFrom = taps.first;
      continue;
    }
    // The sums are reused from one target row to the next, so they must start from zero.
    std::fill(sums.begin(), sums.end(), 0);
    for (std::size_t k = 0; k < taps.weights.size(); ++k) {
      // Each row is added before the next is fetched, so a target row may cover more frame rows
      // than the cache has slots.
      const std::uint32_t* row = rows.Row(taps.first + static_cast<int>(k));
      for (std::size_t i = 0; i < sums.size(); ++i) sums[i] += taps.weights[k] * row[i];
    }
    WritePixels(sums.data(), FractionBits + WeightBits, width, out, order);
    // The row just written is a blend, so the next one must not be copied from it.
    copyableFrom = -1;
  }
}

Frame Scaled(const Frame& frame, int width, int height) {
  Frame scaled{width, height, std::vector<std::uint32_t>(static_cast<std::size_t>(width) * height)};
  // The rows are packed without gaps, so the stride is the width. The weights are worked out anew
  // on each call; an AreaScaler that is kept spares that for frames of one size.
  AreaScaler(frame.width, frame.height, width, height).Scale(frame, {0, 0, width, height}, scaled.pixels.data(), width);
  return scaled;
}

}  // namespace almanor
