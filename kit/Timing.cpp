#include "kit/Timing.h"

#include "kit/TuneTable.h"

namespace almanor {

namespace {
constexpr std::int64_t DelayUnitsPerTick = 44;
}  // namespace

void TickWait(ProgramContext& ctx, std::int16_t count) {
  for (std::int16_t i = 0; i < count; ++i) ctx.platform.clock.WaitForTickChange();
}

// The count is the fine clock's nanoseconds in one whole tick.
std::int64_t CalibrateDelay(ProgramContext& ctx) {
  Clock& clock = ctx.platform.clock;
  clock.WaitForTickChange();
  const std::int64_t start = clock.FineNanoseconds();
  clock.WaitForTickChange();
  return clock.FineNanoseconds() - start;
}

void Delay(ProgramContext& ctx, long units) {
  if (units <= 0) return;
  Clock& clock = ctx.platform.clock;
  const std::int64_t unit = ctx.delayCalibration / DelayUnitsPerTick;
  clock.WaitUntilFine(clock.FineNanoseconds() + units * unit);
}

void TunePlayer(ProgramContext& ctx, std::int16_t tune) {
  TickWait(ctx, 1);
  const auto number = static_cast<std::uint16_t>(tune);
  if (number == 0 || number > TuneCount) return;
  for (const Note& note : TuneNotes(number)) {
    ctx.platform.speaker.ToneOn(note.hertz);
    TickWait(ctx, static_cast<std::int16_t>(note.ticks));
  }
  ctx.platform.speaker.ToneOff();
}

void PlayChime(ProgramContext& ctx, std::int16_t tune) {
  if (!ctx.chimeSwitch) return;
  TunePlayer(ctx, tune == 0 ? OpeningTune : tune);
}

void ToggleChime(ProgramContext& ctx) { ctx.chimeSwitch = !ctx.chimeSwitch; }

}  // namespace almanor
