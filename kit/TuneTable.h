#pragma once
// The ten built-in tunes: notes of a frequency held for a number of clock ticks.

#include <array>
#include <cstdint>
#include <span>

namespace almanor {

struct Note {
  std::uint16_t hertz;
  std::uint16_t ticks;
};

constexpr int TuneCount = 10;
constexpr std::int16_t OpeningTune = 9;
constexpr std::int16_t FarewellTune = 10;

// The notes of tune 1..10.
std::span<const Note> TuneNotes(int tune);

}  // namespace almanor
