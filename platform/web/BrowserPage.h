#pragma once
// The page around the program: every call from the program into the browser goes through
// here, and the page's events come in through the session's input and canvas. The page's
// script (page/almanor-page.js) answers these calls.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/model/ScreenArea.h"
#include "platform/web/DeviceCanvas.h"
#include "platform/web/FetchedFiles.h"
#include "platform/web/PageInput.h"
#include "platform/web/ScreenMirror.h"

namespace almanor::browser_page {

// The browser's monotonic clock (performance.now) in nanoseconds.
std::int64_t MonotonicNanoseconds();
// The local time of day, in milliseconds since midnight.
std::int64_t MillisecondOfDay();

// The page's key, text and lock events go to the input from now on; a change of the room
// the screen has (device pixels: a resize, a zoom) is handed to the refit.
void Connect(PageInput& input, std::function<void(int width, int height)> refit);
// The room the screen has now, in device pixels.
PixelRect ScreenRoom();

// Yields to the browser for up to the time given (none: until input), or until input
// arrives when wakeOnKey: a key, or a change of the lock state.
void Sleep(std::optional<std::int64_t> nanoseconds, bool wakeOnKey);
// The program waits for a key and every key typed so far has been read; settling: a key
// was read a moment ago, or what it changed is still to be told.
void NoteWaitingForKey(bool waiting, bool settling);

// Where the page put the canvas: the size it shows exactly (a few device pixels less than
// asked where the pixel ratio would leave a fraction of a CSS pixel), and the step whose
// multiples it places any overlay at exactly.
struct CanvasPlace {
  int width = 0, height = 0, exactStep = 1;
};
// The canvas takes `area` of the room.
CanvasPlace PlaceCanvas(const PixelRect& area);
// The canvas's pixels in `changed` are new. allVisible: every blinking part of the frame
// is in its visible phase.
void PaintCanvas(const DeviceCanvas& canvas, const PixelRect& changed, bool allVisible);
// The cursor over the canvas: the pixels of `part` in its visible phase, row after row; it
// blinks by itself in cycles from cycleStart (monotonic nanoseconds).
void ShowCursor(const std::vector<std::uint32_t>& pixels, const PixelRect& part, std::int64_t cycleStart);
void HideCursor();
// The screen's text, kept in the page for screen readers to read.
void ShowText(const ScreenText& text);
// Told to screen readers once, politely.
void Announce(std::string_view text);
// The speaker's square wave from the moment given (monotonic nanoseconds); 0 Hz is silence.
void ScheduleTone(int hertz, std::int64_t at);
// One print job, as Unicode text with its line ends and form feeds.
void PrintJob(std::string_view text);
// Fetches a file of the site into the local file at `path`.
FetchedFiles::Fetch FetchFile(const std::string& name, const std::string& path);
// The program has ended; its last screen stays.
void ProgramEnded(int status);

}  // namespace almanor::browser_page
