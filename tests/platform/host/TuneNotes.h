#pragma once
// The two tunes the program plays, as the speaker must sound them: one tick per note.

#include <vector>

namespace almanor::testing {

inline const std::vector<int> OpeningTune = {200, 400, 800, 1600, 3200, 6400};
inline const std::vector<int> ClosingTune = {220, 330, 440, 660, 880, 1319, 1760};

}  // namespace almanor::testing
