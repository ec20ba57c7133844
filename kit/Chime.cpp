/*
 * Plays table tunes note by note, blocking on the tick clock; the chime switch guards PlayChime()
 * but not TunePlayer().
 */
#include "kit/Chime.h"

#include "kit/Timing.h"
#include "kit/TuneTable.h"

namespace almanor {

void TunePlayer(ProgramContext& ctx, std::int16_t tune) {
  TickWait(ctx.platform.clock, 1);
  // Unsigned, a negative number becomes large (-1 is 65535), so the upper bound rejects it too.
  const auto number = static_cast<std::uint16_t>(tune);
  if (number == 0 || number > TuneCount) return;
  for (const Note& note : TuneNotes(number)) {
    ctx.platform.speaker.ToneOn(note.hertz);
    TickWait(ctx.platform.clock, static_cast<std::int16_t>(note.ticks));
  }
  ctx.platform.speaker.ToneOff();
}

void PlayChime(ProgramContext& ctx, std::int16_t tune) {
  if (!ctx.chimeSwitch) return;
  TunePlayer(ctx, tune == 0 ? OpeningTune : tune);
}

void ToggleChime(ProgramContext& ctx) { ctx.chimeSwitch = !ctx.chimeSwitch; }

}  // namespace almanor
