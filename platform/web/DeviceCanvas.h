#pragma once
// The screen as the page's canvas holds it: the frame scaled by area to the canvas's own
// device pixels (whole factors come out sharp, nothing is dropped), in the byte order of
// canvas image data, and scaled again only where the frame changed.

#include <cstdint>
#include <optional>
#include <vector>

#include "platform/model/AreaScaler.h"
#include "platform/model/ScreenArea.h"
#include "platform/model/VgaFrame.h"

namespace almanor {

class DeviceCanvas {
 public:
  // The canvas takes the largest 4:3 area of an output this many device pixels large (the
  // frame is scaled to it afresh when its size changes). Answers where it lies in the output.
  PixelRect Fit(int outputWidth, int outputHeight);
  // The canvas is exactly this large: the page may show a few device pixels less than the
  // area Fit answered.
  void Resize(int width, int height);
  // Takes the frame, of which only `changed` differs from the one shown before (unless its
  // size differs); answers the canvas pixels that changed.
  PixelRect Show(const Frame& frame, const PixelRect& changed);

  // The canvas pixels that the frame pixels of `frameArea` reach.
  PixelRect TargetOf(const PixelRect& frameArea);
  // The canvas pixels of `part` as they would show `frame` (of the size shown), row after
  // row: what an overlay of that part shows instead of the canvas.
  std::vector<std::uint32_t> ScaledPart(const Frame& frame, const PixelRect& part);

  // The frame shown, as it is before scaling.
  const Frame& Shown() const { return frame_; }
  int Width() const { return area_.width; }
  int Height() const { return area_.height; }
  // Row after row, four bytes a pixel: red, green, blue, opaque alpha.
  const std::uint32_t* Pixels() const { return pixels_.data(); }

 private:
  void KeepFrameRows(const Frame& frame, const PixelRect& rows);
  PixelRect Scale(const PixelRect& frameArea);
  const AreaScaler& Scaler();
  std::vector<std::uint32_t>::iterator Row(const PixelRect& part, int y);
  std::vector<std::uint32_t> CopyOf(const PixelRect& part);

  Frame frame_;
  PixelRect area_;
  std::optional<AreaScaler> scaler_;
  std::vector<std::uint32_t> pixels_;
};

}  // namespace almanor
