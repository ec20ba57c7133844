#pragma once
// What SDL's disk audio driver plays, over every opening of the device. The driver starts its
// file afresh each time it opens, so it is given a named pipe instead, which a thread of the
// test reads for as long as the capture lasts: each opening's samples follow the last's.

#include <atomic>
#include <cstdint>
#include <filesystem>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "tests/support/TemporaryFolder.h"

namespace almanor::testing {

class PipeCapture {
 public:
  // Throws std::runtime_error when the pipe cannot be made.
  PipeCapture();
  ~PipeCapture();
  PipeCapture(const PipeCapture&) = delete;
  PipeCapture& operator=(const PipeCapture&) = delete;

  // For SDL_DISKAUDIOFILE.
  std::filesystem::path Path() const { return folder_ / "speaker.pipe"; }
  // Every sample read so far.
  std::vector<std::int16_t> Samples();

 private:
  void Read();

  TemporaryFolder folder_;
  int pipe_ = -1;  // held for writing too, so that a device closing is no end of the pipe
  std::atomic<bool> stop_{false};
  std::mutex mutex_;
  std::string bytes_;
  std::thread reader_;
};

}  // namespace almanor::testing
