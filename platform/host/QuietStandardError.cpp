/*
 * Points standard error at /dev/null and back, keeping a duplicate of the real one in saved_
 * meanwhile.
 */
#include "platform/host/QuietStandardError.h"

#include <fcntl.h>
#include <unistd.h>

namespace almanor {

void QuietStandardError::Begin() {
  const std::lock_guard lock(mutex_);
  // A second Begin would otherwise save /dev/null as the real one.
  if (stopped_ || saved_ >= 0) return;
  const int nothing = ::open("/dev/null", O_WRONLY | O_CLOEXEC);
  if (nothing < 0) return;
  saved_ = ::fcntl(STDERR_FILENO, F_DUPFD_CLOEXEC, 0);
  if (saved_ >= 0) ::dup2(nothing, STDERR_FILENO);
  ::close(nothing);
}

void QuietStandardError::End() {
  const std::lock_guard lock(mutex_);
  Restore();
}

void QuietStandardError::Stop() {
  const std::lock_guard lock(mutex_);
  Restore();
  stopped_ = true;
}

// Called with mutex_ held; without a quiet to end it does nothing.
void QuietStandardError::Restore() {
  if (saved_ < 0) return;
  ::dup2(saved_, STDERR_FILENO);
  ::close(saved_);
  saved_ = -1;
}

}  // namespace almanor
