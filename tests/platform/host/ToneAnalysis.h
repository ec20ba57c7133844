#pragma once
// Finds the notes of a captured square-wave recording from its zero crossings.

#include <cstdint>
#include <string>
#include <vector>

namespace almanor::testing {

struct HeardNote {
  double hertz = 0;
  double seconds = 0;
};

// Notes are stretches of half-cycles of one length; silence (zero samples) separates tunes.
std::vector<HeardNote> FindNotes(const std::vector<std::int16_t>& samples, int sampleRate);

std::vector<std::int16_t> ReadSamples(const std::string& bytes);

// How the notes heard differ from the tunes played one after another, each note at its
// frequency (within 2%) for one tick (within `tickShare` of it): one line a fault, empty
// when there is none.
std::string TunesHeardDiffer(const std::vector<HeardNote>& heard, const std::vector<std::vector<int>>& tunes,
                             double tickShare);

}  // namespace almanor::testing
