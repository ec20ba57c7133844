/*
 * Switches video modes and records the current one in the context, which ClearGraphicsScreen uses
 * to decide how much memory to zero.
 */
#include "pictures/PictureMode.h"

namespace almanor {

namespace {

// Display memory a mode's screen fills, by mode number.
std::uint32_t ScreenMemoryBytes(std::uint8_t mode) {
  if (mode <= 0x10) return 28000;
  if (mode <= video_mode::Graphics640x480) return PlaneBytes;
  return 64000;
}

}  // namespace

void SetPictureMode(ProgramContext& ctx, bool keepMemory) {
  ctx.currentVideoMode = video_mode::Graphics640x480;
  ctx.platform.graphics.SetVideoMode(video_mode::Graphics640x480, keepMemory);
}

void ClearGraphicsScreen(ProgramContext& ctx) {
  GraphicsDisplay& display = ctx.platform.graphics;
  if (ctx.currentVideoMode == 0) ctx.currentVideoMode = display.VideoMode();
  // Zero stands for a mode not yet known; if the display also answers 0, nothing is cleared.
  if (ctx.currentVideoMode == 0) return;
  const std::uint32_t bytes = ScreenMemoryBytes(ctx.currentVideoMode);
  // Sets no registers itself, so it relies on the plane mask, write mode and bit mask already in
  // force.
  for (std::uint32_t offset = 0; offset < bytes; ++offset) display.WriteByte(offset, 0);
}

void RestoreTextMode(ProgramContext& ctx, bool keepMemory) {
  ctx.platform.graphics.SetVideoMode(video_mode::Text40, keepMemory);
  ctx.platform.graphics.SetVideoMode(video_mode::Text80, keepMemory);
  ctx.currentVideoMode = video_mode::Text80;
}

}  // namespace almanor
