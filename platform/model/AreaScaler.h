#pragma once
// A frame scaled to any size by area: each target pixel is the average of the frame pixels
// it covers, each weighted by how much of it is covered. Whole factors come out as the
// nearest pixel, an enlargement blends only a target pixel that straddles two frame
// pixels, and a reduction drops nothing. Every display scales with this one scaler.

#include <cstdint>
#include <span>
#include <vector>

#include "platform/model/ScreenArea.h"
#include "platform/model/VgaFrame.h"

namespace almanor {

// One axis of the scaling: for each target pixel, the frame pixels it covers and their
// weights, fixed-point fractions that add up to exactly Whole.
class AxisWeights {
 public:
  static constexpr std::uint32_t Whole = 1u << 16;

  AxisWeights(int frameLength, int targetLength);

  struct Taps {
    int first = 0;  // the first frame pixel covered
    std::span<const std::uint32_t> weights;
  };
  Taps At(int target) const;
  // The target pixels [first, first + count) that frame pixels [from, from + count) reach.
  struct Range {
    int first = 0, count = 0;
  };
  Range TargetsOf(int from, int count) const;
  int FrameLength() const { return frameLength_; }
  int TargetLength() const { return targetLength_; }

 private:
  int frameLength_, targetLength_;
  std::vector<int> first_;
  std::vector<std::size_t> start_;  // target i's weights are [start_[i], start_[i + 1])
  std::vector<std::uint32_t> weights_;
};

// How a target pixel is stored: as the frame's 0xRRGGBB words, or as red, green, blue and
// an opaque alpha byte in memory order (a canvas's image data).
enum class PixelOrder { Xrgb, Rgba };

class AreaScaler {
 public:
  AreaScaler(int frameWidth, int frameHeight, int targetWidth, int targetHeight);

  int TargetWidth() const { return across_.TargetLength(); }
  int TargetHeight() const { return down_.TargetLength(); }
  // The target pixels that the frame pixels of `frameArea` reach.
  PixelRect TargetOf(const PixelRect& frameArea) const;
  // Writes the target pixels of `targetArea` (clipped to the target) from `frame` into
  // `target`, whose row y starts at target + y * stride.
  void Scale(const Frame& frame, const PixelRect& targetArea, std::uint32_t* target, int stride,
             PixelOrder order = PixelOrder::Xrgb) const;
  // Writes the whole target rows [first, first + count) (clipped to the target), row
  // first + i at rows + i * stride: the target a band at a time, in a band's memory.
  void ScaleRows(const Frame& frame, int first, int count, std::uint32_t* rows, int stride,
                 PixelOrder order = PixelOrder::Xrgb) const;

 private:
  // The target pixels of an area within the target, its top-left one at topLeft.
  void ScaleArea(const Frame& frame, const PixelRect& area, std::uint32_t* topLeft, int stride,
                 PixelOrder order) const;
  PixelRect Clipped(const PixelRect& targetArea) const;

  AxisWeights across_, down_;
};

// The whole frame scaled to width x height.
Frame Scaled(const Frame& frame, int width, int height);

}  // namespace almanor
