#include "platform/web/DeviceCanvas.h"

#include <algorithm>

namespace almanor {

namespace {
constexpr std::uint32_t OpaqueBlack = 0xFF000000u;
}  // namespace

PixelRect DeviceCanvas::Fit(int outputWidth, int outputHeight) {
  const PixelRect area = ScreenArea(std::max(outputWidth, 0), std::max(outputHeight, 0));
  Resize(area.width, area.height);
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
  const auto from = frame.pixels.begin() + static_cast<std::ptrdiff_t>(rows.y) * frame.width;
  std::copy(from, from + static_cast<std::ptrdiff_t>(rows.height) * frame.width,
            frame_.pixels.begin() + static_cast<std::ptrdiff_t>(rows.y) * frame.width);
}

PixelRect DeviceCanvas::Scale(const PixelRect& frameArea) {
  if (area_.Empty() || frameArea.Empty()) return {};
  if (!scaler_) scaler_.emplace(frame_.width, frame_.height, area_.width, area_.height);
  const PixelRect target = scaler_->TargetOf(frameArea);
  scaler_->Scale(frame_, target, pixels_.data(), area_.width, PixelOrder::Rgba);
  return target;
}

}  // namespace almanor
