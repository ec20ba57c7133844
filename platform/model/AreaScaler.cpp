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
  return static_cast<std::uint32_t>((overlap * AxisWeights::Whole + targetPixelLength / 2) / targetPixelLength);
}

template <PixelOrder Order>
std::uint32_t Pack(std::uint32_t red, std::uint32_t green, std::uint32_t blue) {
  if constexpr (Order == PixelOrder::Xrgb) return red << 16 | green << 8 | blue;
  return red | green << 8 | blue << 16 | 0xFF000000u;
}

// The target columns of one scaling across: for an enlargement, where no target pixel covers
// more than two frame pixels, a table of both pixels and their weights (a second weight of 0
// where there is one), so that a row is scaled without a loop over its taps.
class Columns {
 public:
  Columns(const AxisWeights& across, int first, int count) : across_(across), first_(first), count_(count) {
    pairs_.reserve(static_cast<std::size_t>(count));
    for (int x = first; x < first + count; ++x) {
      const AxisWeights::Taps taps = across.At(x);
      if (taps.weights.size() > 2) {
        pairs_.clear();
        return;
      }
      const bool two = taps.weights.size() == 2;
      pairs_.push_back({taps.first, taps.first + (two ? 1 : 0), taps.weights[0], two ? taps.weights[1] : 0});
    }
  }

  // One frame row scaled across, each channel a fixed-point number.
  void ScaleRow(const std::uint32_t* frameRow, std::uint32_t* out) const {
    if (pairs_.empty()) return ScaleRowByTaps(frameRow, out);
    for (const Pair& pair : pairs_) {
      const std::uint32_t one = frameRow[pair.first], other = frameRow[pair.second];
      const auto channel = [&](int shift) {
        return ((one >> shift & 0xFF) * pair.weight + (other >> shift & 0xFF) * pair.otherWeight + Half) >> Shift;
      };
      out[0] = channel(16);
      out[1] = channel(8);
      out[2] = channel(0);
      out += Channels;
    }
  }

 private:
  static constexpr int Shift = WeightBits - FractionBits;
  static constexpr std::uint32_t Half = 1u << (Shift - 1);
  struct Pair {
    int first, second;
    std::uint32_t weight, otherWeight;
  };

  void ScaleRowByTaps(const std::uint32_t* frameRow, std::uint32_t* out) const {
    for (int x = 0; x < count_; ++x, out += Channels) {
      const AxisWeights::Taps taps = across_.At(first_ + x);
      const std::uint32_t* pixel = frameRow + taps.first;
      std::uint32_t red = 0, green = 0, blue = 0;
      for (const std::uint32_t weight : taps.weights) {
        const std::uint32_t colour = *pixel++;
        red += weight * (colour >> 16 & 0xFF);
        green += weight * (colour >> 8 & 0xFF);
        blue += weight * (colour & 0xFF);
      }
      out[0] = (red + Half) >> Shift;
      out[1] = (green + Half) >> Shift;
      out[2] = (blue + Half) >> Shift;
    }
  }

  const AxisWeights& across_;
  int first_, count_;
  std::vector<Pair> pairs_;  // empty for a reduction
};

// The scaled rows of a few frame rows, since neighbouring target rows share frame rows.
class RowCache {
 public:
  RowCache(const Frame& frame, const AxisWeights& across, int first, int count)
      : frame_(frame), columns_(across, first, count), count_(count) {}

  const std::uint32_t* Row(int frameRow) {
    Slot& slot = slots_[static_cast<std::size_t>(frameRow) % slots_.size()];
    if (slot.frameRow != frameRow) {
      slot.values.resize(static_cast<std::size_t>(count_) * Channels);
      columns_.ScaleRow(frame_.pixels.data() + static_cast<std::size_t>(frameRow) * frame_.width, slot.values.data());
      slot.frameRow = frameRow;
    }
    return slot.values.data();
  }

 private:
  struct Slot {
    int frameRow = -1;
    std::vector<std::uint32_t> values;
  };
  const Frame& frame_;
  const Columns columns_;
  int count_;
  std::array<Slot, 8> slots_;
};

// Channels with `Fraction` bits of fraction, rounded to whole values and packed.
template <int Fraction, PixelOrder Order>
void WritePixels(const std::uint32_t* values, int count, std::uint32_t* out) {
  constexpr std::uint32_t Half = 1u << (Fraction - 1);
  for (int x = 0; x < count; ++x, values += Channels)
    out[x] = Pack<Order>((values[0] + Half) >> Fraction, (values[1] + Half) >> Fraction, (values[2] + Half) >> Fraction);
}

// Two scaled rows weighted down into one target row, rounded and packed.
template <PixelOrder Order>
void BlendPixels(const std::uint32_t* upper, std::uint32_t upperWeight, const std::uint32_t* lower,
                 std::uint32_t lowerWeight, int count, std::uint32_t* out) {
  constexpr int Fraction = FractionBits + WeightBits;
  constexpr std::uint32_t Half = 1u << (Fraction - 1);
  const auto channel = [&](int i) { return (upper[i] * upperWeight + lower[i] * lowerWeight + Half) >> Fraction; };
  for (int x = 0; x < count; ++x, upper += Channels, lower += Channels)
    out[x] = Pack<Order>(channel(0), channel(1), channel(2));
}

template <PixelOrder Order>
void ScaleInOrder(const Frame& frame, const AxisWeights& across, const AxisWeights& down, const PixelRect& area,
                  std::uint32_t* topLeft, int stride);

}  // namespace

AxisWeights::AxisWeights(int frameLength, int targetLength)
    : frameLength_(frameLength), targetLength_(targetLength) {
  const std::int64_t framePixel = targetLength, targetPixel = frameLength;
  for (int i = 0; i < targetLength; ++i) {
    const std::int64_t low = i * targetPixel, high = low + targetPixel;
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
  start_.push_back(weights_.size());
}

AxisWeights::Taps AxisWeights::At(int target) const {
  const auto i = static_cast<std::size_t>(target);
  return {first_[i], std::span<const std::uint32_t>(weights_).subspan(start_[i], start_[i + 1] - start_[i])};
}

AxisWeights::Range AxisWeights::TargetsOf(int from, int count) const {
  // Target i covers [i * frameLength, (i + 1) * frameLength), frame pixel j
  // [j * targetLength, (j + 1) * targetLength): they meet where both overlap.
  const std::int64_t low = std::int64_t{from} * targetLength_, high = std::int64_t{from + count} * targetLength_;
  const int first = static_cast<int>(low / frameLength_);
  const int end = static_cast<int>((high + frameLength_ - 1) / frameLength_);
  return {first, std::max(0, end - first)};
}

AreaScaler::AreaScaler(int frameWidth, int frameHeight, int targetWidth, int targetHeight)
    : across_(frameWidth, targetWidth), down_(frameHeight, targetHeight) {}

PixelRect AreaScaler::TargetOf(const PixelRect& frameArea) const {
  if (frameArea.Empty()) return {};
  const AxisWeights::Range across = across_.TargetsOf(frameArea.x, frameArea.width);
  const AxisWeights::Range down = down_.TargetsOf(frameArea.y, frameArea.height);
  return {across.first, down.first, across.count, down.count};
}

PixelRect AreaScaler::Clipped(const PixelRect& targetArea) const {
  const int left = std::max(0, targetArea.x), top = std::max(0, targetArea.y);
  const int right = std::min(TargetWidth(), targetArea.x + targetArea.width);
  const int bottom = std::min(TargetHeight(), targetArea.y + targetArea.height);
  return {left, top, right - left, bottom - top};
}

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
  ScaleArea(frame, area, rows + static_cast<std::ptrdiff_t>(area.y - first) * stride, stride, order);
}

void AreaScaler::ScaleArea(const Frame& frame, const PixelRect& area, std::uint32_t* topLeft, int stride,
                           PixelOrder order) const {
  if (order == PixelOrder::Xrgb)
    ScaleInOrder<PixelOrder::Xrgb>(frame, across_, down_, area, topLeft, stride);
  else
    ScaleInOrder<PixelOrder::Rgba>(frame, across_, down_, area, topLeft, stride);
}

namespace {

template <PixelOrder Order>
void ScaleInOrder(const Frame& frame, const AxisWeights& across, const AxisWeights& down, const PixelRect& area,
                  std::uint32_t* topLeft, int stride) {
  const int width = area.width;
  RowCache rows(frame, across, area.x, width);
  std::vector<std::uint32_t> sums(static_cast<std::size_t>(width) * Channels);
  int copyableFrom = -1;  // the frame row that the previous target row shows alone, if any
  for (int y = area.y; y < area.y + area.height; ++y) {
    std::uint32_t* out = topLeft + static_cast<std::ptrdiff_t>(y - area.y) * stride;
    const AxisWeights::Taps taps = down.At(y);
    const int shownAlone = taps.weights.size() == 1 ? taps.first : -1;
    if (shownAlone >= 0 && shownAlone == copyableFrom) {
      std::memcpy(out, out - stride, static_cast<std::size_t>(width) * sizeof *out);
    } else if (shownAlone >= 0) {
      WritePixels<FractionBits, Order>(rows.Row(taps.first), width, out);
    } else if (taps.weights.size() == 2) {
      // Both rows are asked for before either is used: the cache keeps them both.
      const std::uint32_t* upper = rows.Row(taps.first);
      const std::uint32_t* lower = rows.Row(taps.first + 1);
      BlendPixels<Order>(upper, taps.weights[0], lower, taps.weights[1], width, out);
    } else {
      std::fill(sums.begin(), sums.end(), 0);
      for (std::size_t k = 0; k < taps.weights.size(); ++k) {
        const std::uint32_t* row = rows.Row(taps.first + static_cast<int>(k));
        for (std::size_t i = 0; i < sums.size(); ++i) sums[i] += taps.weights[k] * row[i];
      }
      WritePixels<FractionBits + WeightBits, Order>(sums.data(), width, out);
    }
    copyableFrom = shownAlone;
  }
}

}  // namespace

Frame Scaled(const Frame& frame, int width, int height) {
  Frame scaled{width, height, std::vector<std::uint32_t>(static_cast<std::size_t>(width) * height)};
  AreaScaler(frame.width, frame.height, width, height).Scale(frame, {0, 0, width, height}, scaled.pixels.data(), width);
  return scaled;
}

}  // namespace almanor
