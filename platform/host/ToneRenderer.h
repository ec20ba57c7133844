#pragma once
// Turns the speaker's tone changes, each stamped with the moment it was meant for, into
// square-wave samples. Every change is placed at the sample of its own moment, a fixed delay
// later, so that a note lasts exactly as long as the program held it, whatever size the sound
// buffers are. Changes made before a device (re)started asking for samples still sound whole,
// the tune late as a whole by as much as the device took, but never more than the longest
// catch-up: the notes of older changes are passed over whole, never cut.

#include <cstddef>
#include <cstdint>
#include <deque>
#include <mutex>

namespace almanor {

class ToneRenderer {
 public:
  // delay: how far the samples lag the changes; at least the time between two renderings.
  ToneRenderer(int sampleRate, std::int64_t delayNanoseconds);

  // A frequency of 0 is silence. Called from the program's thread.
  void Change(std::int64_t atNanoseconds, int hertz);
  // Fills the buffer with the samples that follow the previous ones. Called from the sound thread.
  void Render(std::int16_t* samples, std::size_t count, std::int64_t nowNanoseconds);
  // The device is going: until Resume, its buffers get silence and every change waits, so
  // that no note begins in a device that will never play it.
  void Hold();
  void Resume();
  // The moment of the next sample to be rendered: every change before it has been played.
  std::int64_t RenderedUntil();

  static constexpr std::int16_t Amplitude = 6000;
  static constexpr std::int64_t LongestCatchUpNanoseconds = 250000000;

 private:
  struct ToneChange {
    std::int64_t at;
    int hertz;
  };
  std::int64_t SampleTime(std::int64_t index) const;
  void Resynchronise(std::int64_t nowNanoseconds);
  std::int16_t NextSample();

  const int sampleRate_;
  const std::int64_t delay_;
  std::mutex mutex_;
  std::deque<ToneChange> pending_;
  int hertz_ = 0;
  double phase_ = 0;         // of the square wave, in cycles, 0 to 1
  std::int64_t anchor_ = 0;  // the moment of sample 0 since the last resynchronisation
  std::int64_t samplesRendered_ = 0;
  bool held_ = false;
};

}  // namespace almanor
