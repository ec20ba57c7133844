#pragma once
// The sound libraries beneath SDL complain about a missing sound card on the standard error,
// which is the program's screen. They are told to keep quiet instead; the standard error
// itself is never touched, since the program's other threads may be saying something there.

namespace almanor {

// Before SDL's audio starts; once is enough for the process, any thread may call it.
void QuietSoundLibraries();

}  // namespace almanor
