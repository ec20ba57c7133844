#include "platform/host/QuietSoundLibraries.h"

#include <alsa/asoundlib.h>

#include <mutex>

namespace almanor {

namespace {
// ALSA's messages go to its error handler, which prints them unless told otherwise. SDL loads
// the same library at run time, so the handler set here is the one its ALSA calls meet.
void IgnoreAlsaMessage(const char*, int, const char*, int, const char*, ...) {}
}  // namespace

void QuietSoundLibraries() {
  static std::once_flag once;
  std::call_once(once, [] { snd_lib_error_set_handler(&IgnoreAlsaMessage); });
}

}  // namespace almanor
