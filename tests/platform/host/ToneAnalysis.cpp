/*
 * Turns recorded samples into a list of notes with pitch and duration, and compares that list with
 * the tunes expected. Samples become runs of one sign, silent runs cut them into stretches, and
 * neighbouring runs of similar length within a stretch form groups. Groups long enough to measure
 * count as notes, and the moment between two of them is calculated from their half-periods, not
 * read off a crossing. Positions and lengths stay in samples until a note is stored, when the
 * sample rate turns them into hertz and seconds.
 */
#include "tests/platform/host/ToneAnalysis.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "platform/ClockSound.h"

namespace almanor::testing {

namespace {

// One half-cycle: samples of one sign, or a stretch of silence.
struct Run {
  // Both in samples, counted from the beginning of the recording.
  double start = 0;
  double length = 0;
  bool silent = false;
};

// Consecutive runs of about one length.
struct Group {
  std::vector<Run> runs;
  double HalfPeriod() const;  // from the inner runs, which lie wholly inside the note
  double Mean() const;
};

// HalfPeriod leaves out the first and last run, so with fewer than three there would be nothing
// left to divide by.
constexpr std::size_t MinimumNoteRuns = 3;

double Group::Mean() const {
  double total = 0;
  for (const Run& run : runs) total += run.length;
  return total / static_cast<double>(runs.size());
}

double Group::HalfPeriod() const {
  const Run& first = runs[1];
  const Run& last = runs[runs.size() - 2];
  // Measuring across all the inner runs evens out the rounding of each to whole samples: runs of
  // 4, 4, 3 and 4 give 3.75.
  return (last.start + last.length - first.start) / static_cast<double>(runs.size() - 2);
}

std::vector<Run> Runs(const std::vector<std::int16_t>& samples) {
  std::vector<Run> runs;
  // No sample has sign 2, so the first one always opens a run and runs.back() is valid below.
  int sign = 2;  // none yet
  for (std::size_t i = 0; i < samples.size(); ++i) {
    const int s = (samples[i] > 0) - (samples[i] < 0);
    if (s != sign) runs.push_back({static_cast<double>(i), 0, s == 0});
    runs.back().length += 1;
    sign = s;
  }
  return runs;
}

// The group must already hold a run, or its mean is undefined. The fixed 1.5 samples rule below a
// mean of 12.5, where whole-sample rounding outweighs 12%; at a mean of 24 the margin is 2.88.
bool Fits(const Group& group, const Run& run) {
  const double mean = group.Mean();
  return std::abs(run.length - mean) <= std::max(1.5, 0.12 * mean);
}

std::vector<Group> Groups(const std::vector<Run>& stretch) {
  std::vector<Group> groups;
  for (const Run& run : stretch) {
    if (groups.empty() || !Fits(groups.back(), run)) groups.emplace_back();
    groups.back().runs.push_back(run);
  }
  return groups;
}

// Where one note gave way to the next: the half-cycles from the last of note a to the first
// of note b (a run shared by both between them) are whole, so the phase they add up to fixes
// the moment of the change.
double Boundary(const Group& a, const Group& b, std::size_t runsBetween) {
  const double hA = a.HalfPeriod(), hB = b.HalfPeriod();
  const double start = a.runs.back().start;
  const double end = b.runs.front().start + b.runs.front().length;
  const double halfCycles = static_cast<double>(runsBetween + 2);
  // Solves x / hA + (end - start - x) / hB = halfCycles for x, the part played at a's pitch. With
  // hA 24, hB 12 and one shared run of 18, three half-cycles span 54 samples, so x is 36: 1.5
  // half-cycles of each note. The half-periods must differ, or the divisor is zero.
  return start + (halfCycles - (end - start) / hB) / (1 / hA - 1 / hB);
}

void AddStretch(const std::vector<Run>& stretch, int sampleRate, std::vector<HeardNote>& notes) {
  const std::vector<Group> groups = Groups(stretch);
  std::vector<const Group*> noteGroups;
  std::vector<std::size_t> runsBefore;  // runs of too-short groups before each note group
  std::size_t between = 0;
  for (const Group& group : groups) {
    if (group.runs.size() < MinimumNoteRuns) {
      between += group.runs.size();
      continue;
    }
    // The pointers stay valid because groups is not changed after it is built.
    noteGroups.push_back(&group);
    runsBefore.push_back(between);
    between = 0;
  }
  // Also covers an empty stretch, which FindNotes passes in when a recording begins or ends with
  // silence; front() below needs at least one run.
  if (noteGroups.empty()) return;
  double start = stretch.front().start;
  for (std::size_t i = 0; i < noteGroups.size(); ++i) {
    const double end = i + 1 < noteGroups.size()
                           ? Boundary(*noteGroups[i], *noteGroups[i + 1], runsBefore[i + 1])
                           : stretch.back().start + stretch.back().length;
    // A period is two half-periods: at 48000 samples a second, a half-period of 24 gives 1000 Hz.
    notes.push_back({sampleRate / (2 * noteGroups[i]->HalfPeriod()), (end - start) / sampleRate});
    start = end;
  }
}

}  // namespace

std::vector<HeardNote> FindNotes(const std::vector<std::int16_t>& samples, int sampleRate) {
  std::vector<HeardNote> notes;
  std::vector<Run> stretch;
  for (const Run& run : Runs(samples)) {
    if (!run.silent) {
      stretch.push_back(run);
      continue;
    }
    AddStretch(stretch, sampleRate, notes);
    stretch.clear();
  }
  // A recording may stop while a note still sounds, with no silent run to close its stretch.
  AddStretch(stretch, sampleRate, notes);
  return notes;
}

std::string TunesHeardDiffer(const std::vector<HeardNote>& heard, const std::vector<std::vector<int>>& tunes,
                             double tickShare) {
  constexpr double FrequencyShare = 0.02;
  const double tick = static_cast<double>(TickNanoseconds) / 1e9;
  std::string faults;
  std::size_t next = 0;
  for (std::size_t t = 0; t < tunes.size(); ++t)
    for (std::size_t n = 0; n < tunes[t].size(); ++n, ++next) {
      const std::string which = "tune " + std::to_string(t + 1) + ", note " + std::to_string(n + 1) + ": ";
      // Once the heard notes run out, the later ones are missing too, so one line stands for them
      // all.
      if (next >= heard.size()) return faults + which + "not heard\n";
      const HeardNote& note = heard[next];
      if (std::abs(note.hertz - tunes[t][n]) > tunes[t][n] * FrequencyShare)
        faults += which + std::to_string(note.hertz) + " Hz for " + std::to_string(tunes[t][n]) + "\n";
      if (std::abs(note.seconds - tick) > tick * tickShare)
        faults += which + std::to_string(note.seconds * 1000) + " ms\n";
    }
  if (heard.size() > next) faults += std::to_string(heard.size() - next) + " notes more than the tunes have\n";
  return faults;
}

std::vector<std::int16_t> ReadSamples(const std::string& bytes) {
  // Rounding down drops an odd last byte; the samples are taken in the machine's own byte order.
  std::vector<std::int16_t> samples(bytes.size() / sizeof(std::int16_t));
  std::memcpy(samples.data(), bytes.data(), samples.size() * sizeof(std::int16_t));
  return samples;
}

}  // namespace almanor::testing
