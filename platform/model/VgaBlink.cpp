/*
 * Converts nanoseconds to frame numbers and back, and takes each blink phase from where the frame
 * falls in its cycle. The two conversions must agree at frame starts: a display that sleeps until
 * a moment returned here has to find the new phase when it wakes. Divisions of times and frames
 * round down, so cycles keep their length across zero.
 */
#include "platform/model/VgaBlink.h"

#include <algorithm>

namespace almanor {

namespace {

constexpr std::int64_t NanosecondsPerSecond = 1'000'000'000;
constexpr std::int64_t FramesPerSecond = 70;
constexpr std::int64_t CursorCycleFrames = 16;
constexpr std::int64_t CharacterCycleFrames = 32;

// C++ division rounds towards zero, so one is taken off when a remainder is left and the signs
// differ: -1 / 70 is 0, but this gives -1.
std::int64_t FloorDivide(std::int64_t a, std::int64_t b) { return a / b - (a % b != 0 && (a < 0) != (b < 0)); }

// Split into whole seconds first so that no product can overflow.
std::int64_t FrameAt(std::int64_t nanoseconds) {
  const std::int64_t seconds = FloorDivide(nanoseconds, NanosecondsPerSecond);
  const std::int64_t rest = nanoseconds - seconds * NanosecondsPerSecond;
  return seconds * FramesPerSecond + rest * FramesPerSecond / NanosecondsPerSecond;
}

// The first nanosecond that FrameAt counts as this frame.
std::int64_t FrameStart(std::int64_t frame) {
  const std::int64_t seconds = FloorDivide(frame, FramesPerSecond);
  const std::int64_t rest = frame - seconds * FramesPerSecond;
  // Rounding down would land in the frame before. Frame 1 starts at 14285715: one nanosecond
  // earlier, 14285714 * 70 is still below a second's 1000000000.
  return seconds * NanosecondsPerSecond + (rest * NanosecondsPerSecond + FramesPerSecond - 1) / FramesPerSecond;
}

bool InFirstHalf(std::int64_t frame, std::int64_t cycle) {
  // The remainder is never negative: frame -1 in a cycle of 16 gives -1 + 16 = 15, in the second
  // half.
  return frame - FloorDivide(frame, cycle) * cycle < cycle / 2;
}

bool AnyCellBlinks(const TextScreenModel& screen) {
  const auto& cells = screen.AllCells();
  return std::any_of(cells.begin(), cells.end(), [](CellWord cell) { return CellAttribute(cell) & BlinkAttributeBit; });
}

// Adding 1 makes the result later than the given time even at the start of a half: frame 8 with
// halves of 8 gives 16.
std::int64_t NextHalfCycle(std::int64_t nanoseconds, std::int64_t halfCycle) {
  return FrameStart((FloorDivide(FrameAt(nanoseconds), halfCycle) + 1) * halfCycle);
}

}  // namespace

BlinkPhase BlinkPhaseAt(std::int64_t nanoseconds) {
  const std::int64_t frame = FrameAt(nanoseconds);
  return {InFirstHalf(frame, CharacterCycleFrames), InFirstHalf(frame, CursorCycleFrames)};
}

TextFrameState TextFrameStateAt(const TextScreenModel& screen, std::int64_t nanoseconds) {
  const BlinkPhase phase = BlinkPhaseAt(nanoseconds);
  return {screen.Generation(),
          {!AnyCellBlinks(screen) || phase.charactersOn, !screen.CursorVisible() || phase.cursorOn}};
}

std::optional<std::int64_t> NextBlinkChange(const TextScreenModel& screen, std::int64_t nanoseconds) {
  // Characters change every 16 frames and the cursor every 8, so each character change falls on a
  // cursor change and needs no check of its own.
  if (screen.CursorVisible()) return NextHalfCycle(nanoseconds, CursorCycleFrames / 2);
  return NextCharacterBlinkChange(screen, nanoseconds);
}

std::optional<std::int64_t> NextCharacterBlinkChange(const TextScreenModel& screen, std::int64_t nanoseconds) {
  if (!AnyCellBlinks(screen)) return std::nullopt;
  return NextHalfCycle(nanoseconds, CharacterCycleFrames / 2);
}

std::int64_t CursorCycleStart(std::int64_t nanoseconds) {
  return FrameStart(FloorDivide(FrameAt(nanoseconds), CursorCycleFrames) * CursorCycleFrames);
}

}  // namespace almanor
