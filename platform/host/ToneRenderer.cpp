#include "platform/host/ToneRenderer.h"

#include <algorithm>

namespace almanor {

namespace {
constexpr std::int64_t NanosecondsPerSecond = 1000000000;
}  // namespace

ToneRenderer::ToneRenderer(int sampleRate, std::int64_t delayNanoseconds)
    : sampleRate_(sampleRate), delay_(delayNanoseconds) {}

void ToneRenderer::Change(std::int64_t atNanoseconds, int hertz) {
  const std::lock_guard lock(mutex_);
  pending_.push_back({atNanoseconds, hertz});
}

std::int64_t ToneRenderer::SampleTime(std::int64_t index) const {
  return anchor_ + index * NanosecondsPerSecond / sampleRate_;
}

// The device's clock and ours drift apart; while silent the samples are tied to our clock
// again. Never during a tone, which would stretch or cut it. A change still waiting from
// before the device asked moves the samples back to it, so that its note sounds whole.
void ToneRenderer::Resynchronise(std::int64_t nowNanoseconds) {
  const std::int64_t start = nowNanoseconds - delay_;
  while (!pending_.empty() && pending_.front().at < start - LongestCatchUpNanoseconds) pending_.pop_front();
  anchor_ = pending_.empty() ? start : std::min(pending_.front().at, start);
  samplesRendered_ = 0;
}

std::int16_t ToneRenderer::NextSample() {
  const std::int64_t time = SampleTime(samplesRendered_++);
  while (!pending_.empty() && pending_.front().at <= time) {
    hertz_ = pending_.front().hertz;
    pending_.pop_front();
    if (hertz_ == 0) phase_ = 0;
  }
  if (hertz_ == 0) return 0;
  const std::int16_t sample = phase_ < 0.5 ? Amplitude : static_cast<std::int16_t>(-Amplitude);
  phase_ += static_cast<double>(hertz_) / sampleRate_;
  phase_ -= static_cast<int>(phase_);
  return sample;
}

std::int64_t ToneRenderer::RenderedUntil() {
  const std::lock_guard lock(mutex_);
  return SampleTime(samplesRendered_);
}

void ToneRenderer::Hold() {
  const std::lock_guard lock(mutex_);
  held_ = true;
}

void ToneRenderer::Resume() {
  const std::lock_guard lock(mutex_);
  held_ = false;
}

void ToneRenderer::Render(std::int16_t* samples, std::size_t count, std::int64_t nowNanoseconds) {
  const std::lock_guard lock(mutex_);
  if (held_) {
    std::fill_n(samples, count, std::int16_t{0});
    return;
  }
  if (hertz_ == 0) Resynchronise(nowNanoseconds);
  std::generate_n(samples, count, [this] { return NextSample(); });
}

}  // namespace almanor
