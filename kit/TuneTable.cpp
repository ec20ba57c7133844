/*
 * Holds the notes of the built-in tunes and hands them out by number. The spans point into
 * constant arrays that last for the whole run, so callers may keep them.
 */
#include "kit/TuneTable.h"

namespace almanor {

namespace {

constexpr Note Tune1[] = {{100, 5}};
constexpr Note Tune2[] = {{200, 5}};
constexpr Note Tune3[] = {{400, 5}};
constexpr Note Tune4[] = {{800, 5}};
constexpr Note Tune5[] = {{1600, 5}};
constexpr Note Tune6[] = {{659, 1}, {523, 1}, {659, 1}, {523, 1}};
constexpr Note Tune7[] = {{300, 1}, {350, 1}, {400, 1}, {450, 1}, {500, 1},
                          {550, 1}, {600, 1}, {650, 1}, {700, 1}, {750, 1}};
constexpr Note Tune8[] = {{1000, 1}, {1100, 1}, {1200, 1}, {1300, 1},
                          {1400, 1}, {1500, 1}, {1600, 1}, {1700, 1}};
constexpr Note Tune9[] = {{200, 1}, {400, 1}, {800, 1}, {1600, 1}, {3200, 1}, {6400, 1}};
constexpr Note Tune10[] = {{220, 1}, {330, 1}, {440, 1}, {660, 1}, {880, 1}, {1319, 1}, {1760, 1}};

// Order matters: a tune's number is its place here plus one.
constexpr std::array<std::span<const Note>, TuneCount> Tunes = {
    Tune1, Tune2, Tune3, Tune4, Tune5, Tune6, Tune7, Tune8, Tune9, Tune10};

}  // namespace

std::span<const Note> TuneNotes(int tune) {
  // A number outside the table gives an empty span, so a loop over it plays nothing.
  if (tune < 1 || tune > TuneCount) return {};
  return Tunes[tune - 1];
}

}  // namespace almanor
