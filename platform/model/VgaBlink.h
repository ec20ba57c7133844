#pragma once
// The blink cycle of the VGA's text mode, counted in its frames: the cursor shows for
// half of every 16 frames, blinking characters for half of every 32, at 70 frames a
// second. Times are nanoseconds of a monotonic clock.

#include <cstdint>
#include <optional>

#include "platform/model/TextScreenModel.h"

namespace almanor {

// The attribute bit that makes a cell's character blink.
constexpr std::uint8_t BlinkAttributeBit = 0x80;

struct BlinkPhase {
  bool charactersOn = true;
  bool cursorOn = true;
  bool operator==(const BlinkPhase&) const = default;
};

BlinkPhase BlinkPhaseAt(std::int64_t nanoseconds);

// What a text frame is drawn from. The blink phase keeps only the parts the screen shows
// (a hidden cursor, or no blinking cell, reads as on), so equal states draw equal frames.
struct TextFrameState {
  std::uint64_t generation = 0;
  BlinkPhase blink;
  bool operator==(const TextFrameState&) const = default;
};

TextFrameState TextFrameStateAt(const TextScreenModel& screen, std::int64_t nanoseconds);

// The first moment after `nanoseconds` at which blinking alone changes the screen's frame;
// none while nothing on it blinks.
std::optional<std::int64_t> NextBlinkChange(const TextScreenModel& screen, std::int64_t nanoseconds);
// The same for blinking characters alone, for a display that blinks the cursor itself.
std::optional<std::int64_t> NextCharacterBlinkChange(const TextScreenModel& screen, std::int64_t nanoseconds);

// The cursor's blink cycle: shown for its first half, from the start of each cycle.
constexpr double CursorCycleSeconds = 16.0 / 70.0;
// The start of the cursor's blink cycle that `nanoseconds` falls in.
std::int64_t CursorCycleStart(std::int64_t nanoseconds);

}  // namespace almanor
