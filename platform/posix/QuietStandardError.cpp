/*
 * Points descriptor 2 itself at /dev/null, which also silences C libraries; the destructor puts it
 * back from the duplicate taken at the start.
 */
#include "platform/posix/QuietStandardError.h"

#include <fcntl.h>
#include <unistd.h>

namespace almanor {

QuietStandardError::QuietStandardError() : saved_(::dup(STDERR_FILENO)) {
  const int nothing = ::open("/dev/null", O_WRONLY | O_CLOEXEC);
  if (nothing < 0) return;
  ::dup2(nothing, STDERR_FILENO);
  ::close(nothing);
}

QuietStandardError::~QuietStandardError() {
  if (saved_ < 0) return;
  ::dup2(saved_, STDERR_FILENO);
  ::close(saved_);
}

}  // namespace almanor
