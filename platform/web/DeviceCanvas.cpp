/*
 * Keeps a copy of the last frame beside its scaled pixels, so the canvas can change size without
 * being handed the frame again. Show stores the changed rows and then rescales that part, while
 * Resize rescales the whole kept frame. Both use one scaler, built on first need for the current
 * frame and canvas sizes and dropped when either changes.
 */
#include "platform/web/DeviceCanvas.h"

#include <algorithm>

namespace almanor {

namespace {
constexpr std::uint32_t OpaqueBlack = 0xFF000000u;
}  // namespace

PixelRect DeviceCanvas::Fit(int outputWidth, int outputHeight) {
  const PixelRect area = ScreenArea(std::max(outputWidth, 0), std::max(outputHeight, 0));
  Resize(area.width, area.height);
  // Set only after Resize, which compares the new size with the old area_: set earlier, it would
  // see no change and leave the pixels at their old size.
  area_ = area;
  return area_;
}

void DeviceCanvas::Resize(int width, int height) {
  width = std::max(width, 0);
  height = std::max(height, 0);
  if (width == area_.width && height == area_.height) return;
  area_.width = width;
  area_.height = height;
  pixels_.assign(static_cast<std::size_t>(width) * height, OpaqueBlack);
  scaler_.reset();
  if (!frame_.pixels.empty()) Scale({0, 0, frame_.width, frame_.height});
}

PixelRect DeviceCanvas::Show(const Frame& frame, const PixelRect& changed) {
  const bool resized = frame.width != frame_.width || frame.height != frame_.height;
  if (resized) scaler_.reset();
  const PixelRect part = resized ? PixelRect{0, 0, frame.width, frame.height} : changed;
  KeepFrameRows(frame, part);
  return Scale(part);
}

// Only the changed rows are copied: the kept frame serves a later Fit.
void DeviceCanvas::KeepFrameRows(const Frame& frame, const PixelRect& rows) {
  if (frame.width != frame_.width || frame.height != frame_.height) {
    frame_ = frame;
    return;
  }
  // Whole rows are copied, whatever x and width `rows` has: y 10 and height 2 in a frame 640 wide
  // copy pixels 6400 to 7679.
  const auto from = frame.pixels.begin() + static_cast<std::ptrdiff_t>(rows.y) * frame.width;
  std::copy(from, from + static_cast<std::ptrdiff_t>(rows.height) * frame.width,
            frame_.pixels.begin() + static_cast<std::ptrdiff_t>(rows.y) * frame.width);
}

PixelRect DeviceCanvas::Scale(const PixelRect& frameArea) {
  if (area_.Empty() || frameArea.Empty()) return {};
  const PixelRect target = Scaler().TargetOf(frameArea);
  Scaler().Scale(frame_, target, pixels_.data(), area_.width, PixelOrder::Rgba);
  return target;
}

const AreaScaler& DeviceCanvas::Scaler() {
  if (!scaler_) scaler_.emplace(frame_.width, frame_.height, area_.width, area_.height);
  return *scaler_;
}

PixelRect DeviceCanvas::TargetOf(const PixelRect& frameArea) {
  if (area_.Empty() || frame_.pixels.empty()) return {};
  return Scaler().TargetOf(frameArea);
}

std::vector<std::uint32_t> DeviceCanvas::ScaledPart(const Frame& frame, const PixelRect& part) {
  const PixelRect inside = Intersection(part, {0, 0, area_.width, area_.height});
  // The scaler is built for the size of frame_, so a frame of another size gives an empty result,
  // as does a part that reaches over the canvas's edge.
  if (inside != part || frame.width != frame_.width || frame.height != frame_.height) return {};
  // Scaled into the canvas's own pixels and taken out, which are then put back.
  const std::vector<std::uint32_t> kept = CopyOf(part);
  Scaler().Scale(frame, part, pixels_.data(), area_.width, PixelOrder::Rgba);
  std::vector<std::uint32_t> scaled = CopyOf(part);
  for (int y = 0; y < part.height; ++y)
    std::copy_n(kept.begin() + static_cast<std::ptrdiff_t>(y) * part.width, part.width, Row(part, y));
  return scaled;
}

std::vector<std::uint32_t>::iterator DeviceCanvas::Row(const PixelRect& part, int y) {
  // Counted from the canvas's own corner, not from its place in the output: in a canvas 800 wide,
  // row 1 of a part at x 10, y 2 starts at 3 * 800 + 10 = 2410.
  return pixels_.begin() + static_cast<std::ptrdiff_t>(part.y + y) * area_.width + part.x;
}

std::vector<std::uint32_t> DeviceCanvas::CopyOf(const PixelRect& part) {
  std::vector<std::uint32_t> copy;
  copy.reserve(static_cast<std::size_t>(part.width) * part.height);
  for (int y = 0; y < part.height; ++y) copy.insert(copy.end(), Row(part, y), Row(part, y) + part.width);
  return copy;
}

}  // namespace almanor
