#pragma once
// The page around the program: every call from the program into the browser goes through
// here. The page's script (page/almanor-page.js) answers these calls.

#include <cstdint>
#include <optional>
#include <string_view>

#include "platform/ConsoleKeyboard.h"
#include "platform/model/VgaFrame.h"
#include "platform/web/ScreenMirror.h"

namespace almanor::browser_page {

// The browser's monotonic clock (performance.now) in nanoseconds.
std::int64_t MonotonicNanoseconds();
// The local time of day, in milliseconds since midnight.
std::int64_t MillisecondOfDay();

// Yields to the browser for up to the time given (none: until input), or until input
// arrives when wakeOnKey: a key, or a change of the lock state.
void Sleep(std::optional<std::int64_t> nanoseconds, bool wakeOnKey);
// The oldest key the page holds for the program.
std::optional<KeyPress> TakeKey();
// A key waits, or the lock state changed since the previous call.
bool InputArrived();
// The key event state bits (key_state) of the latest key event.
unsigned KeyState();
// The program waits for a key and every key typed so far has been read.
void NoteWaitingForKey(bool waiting);

// allVisible: every blinking part of the frame is in its visible phase.
void ShowFrame(const Frame& frame, bool allVisible);
// The screen's text, announced to screen readers.
void ShowLines(const ScreenLines& lines);
// The speaker's square wave from the moment given (monotonic nanoseconds); 0 Hz is silence.
void ScheduleTone(int hertz, std::int64_t at);
// One print job, as Unicode text with its line ends and form feeds.
void PrintJob(std::string_view text);
// The program has ended; its last screen stays.
void ProgramEnded(int status);

}  // namespace almanor::browser_page
