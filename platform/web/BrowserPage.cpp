/*
 * Carries calls between the program and the page's script. Outgoing functions reduce their
 * arguments to numbers and addresses in the program's memory, which the script reads through the
 * HEAP views; incoming almanor_ functions forward to the input and the refit callback stored by
 * Connect, and do nothing before that. Sleeping and fetching a file suspend the program until a
 * promise settles, and the page's events can call in meanwhile. Times cross as milliseconds in a
 * double, while the program counts whole nanoseconds.
 */
#include "platform/web/BrowserPage.h"

#include <emscripten.h>

#include <algorithm>
#include <cmath>

#include "platform/model/VgaBlink.h"

// The page's script keeps its side of these in Module.page.
EM_JS(double, almanor_millisecond_of_day, (), {
  const now = new Date();
  return ((now.getHours() * 60 + now.getMinutes()) * 60 + now.getSeconds()) * 1000 + now.getMilliseconds();
});
// The await suspends the C++ caller with its stack kept and lets the browser handle events; a
// plain blocking wait would freeze the page.
EM_ASYNC_JS(void, almanor_sleep, (double milliseconds, int wakeOnKey), {
  await Module.page.sleep(milliseconds, wakeOnKey != 0);
});
EM_JS(void, almanor_waiting_for_key, (int waiting, int settling), {
  Module.page.waitingForKey(waiting != 0, settling != 0);
});
// HEAP32 is indexed in four-byte integers, so the address is divided by four: address 1024 is
// index 256. The caller provides room for two.
EM_JS(void, almanor_screen_room, (int* size), {
  const room = Module.page.screenRoom();
  HEAP32[size >> 2] = room.width;
  HEAP32[(size >> 2) + 1] = room.height;
});
// Fills three integers, in the order PlaceCanvas reads them: width, height, step.
EM_JS(void, almanor_place_canvas, (int x, int y, int width, int height, int* place), {
  const shown = Module.page.placeCanvas(x, y, width, height);
  HEAP32[place >> 2] = shown.width;
  HEAP32[(place >> 2) + 1] = shown.height;
  HEAP32[(place >> 2) + 2] = shown.step;
});
// In the script the pointer is a plain byte address, hence the factor of four: an 8 by 2 cursor
// takes 64 bytes. slice copies them, so the page may keep the cursor after the caller's vector is
// gone.
EM_JS(void, almanor_show_cursor, (const std::uint32_t* pixels, int x, int y, int width, int height,
                                  double cycleStart, double cycleMilliseconds), {
  Module.page.showCursor(HEAPU8.slice(pixels, pixels + width * height * 4), x, y, width, height, cycleStart,
                         cycleMilliseconds);
});
EM_JS(void, almanor_hide_cursor, (), { Module.page.hideCursor(); });
// Unlike the cursor, the canvas is not copied: the page gets the program's whole memory and an
// address, and what stands there changes with the next drawing.
EM_JS(void, almanor_paint_canvas, (const std::uint32_t* pixels, int width, int height, int x, int y, int changedWidth,
                                   int changedHeight, int allVisible), {
  Module.page.paintCanvas(HEAPU8.buffer, pixels, width, height, x, y, changedWidth, changedHeight, allVisible != 0);
});
// The length bounds the read, so the text needs no terminating zero; a zero byte within it would
// end it early.
EM_JS(void, almanor_show_text, (const char* text, int length), {
  Module.page.showText(UTF8ToString(text, length));
});
EM_JS(void, almanor_announce, (const char* text, int length), { Module.page.announce(UTF8ToString(text, length)); });
EM_JS(void, almanor_schedule_tone, (int hertz, double atMilliseconds), {
  Module.page.scheduleTone(hertz, atMilliseconds);
});
EM_JS(void, almanor_print_job, (const char* text, int length), {
  Module.page.printJob(UTF8ToString(text, length));
});
// 0: fetched, 1: the site has no such file, 2: it could not be reached.
EM_ASYNC_JS(int, almanor_fetch_file, (const char* name, const char* path), {
  const bytes = await Module.page.fetchFile(UTF8ToString(name));
  if (bytes === null) return 1;
  if (!bytes) return 2;
  FS.writeFile(UTF8ToString(path), bytes);
  return 0;
});
EM_JS(void, almanor_program_ended, (int status), { Module.page.programEnded(status); });

namespace almanor::browser_page {

namespace {

constexpr double NanosecondsPerMillisecond = 1e6;
// Stands for a sleep without a deadline; zero is a real duration and cannot serve for that.
constexpr double Forever = -1;
// Marks a highlighted stretch in the text handed to the page; code page 437 shows no
// control characters, so neither ever appears in a row.
constexpr char HighlightStart = '\x01', HighlightEnd = '\x02';

// Fractions are kept: 1'500'000 becomes 1.5.
double Milliseconds(std::int64_t nanoseconds) { return static_cast<double>(nanoseconds) / NanosecondsPerMillisecond; }

struct Connection {
  // Not owned: the input given to Connect must live as long as the page can call in.
  PageInput* input = nullptr;
  std::function<void(int, int)> refit;
};
Connection connection;

}  // namespace

}  // namespace almanor::browser_page

// The page hands each keydown here before anything else sees it; the answer is 1 when the
// browser must leave the key alone. Called straight from the page's event handlers, also
// while the program sleeps.
extern "C" EMSCRIPTEN_KEEPALIVE int almanor_key_down(int character, const char* code, int state) {
  auto* input = almanor::browser_page::connection.input;
  // Before Connect no key is claimed for the browser and none is recorded.
  if (!input) return 0;
  return input->KeyDown({static_cast<char32_t>(character), code, static_cast<unsigned>(state)}) ? 1 : 0;
}

extern "C" EMSCRIPTEN_KEEPALIVE void almanor_typed(int character) {
  // One char32_t holds any code point, so a character outside the basic plane is still a string of
  // length one.
  if (auto* input = almanor::browser_page::connection.input) input->Typed(std::u32string(1, static_cast<char32_t>(character)));
}

extern "C" EMSCRIPTEN_KEEPALIVE void almanor_deleted(int count) {
  if (auto* input = almanor::browser_page::connection.input) input->Deleted(count);
}

extern "C" EMSCRIPTEN_KEEPALIVE void almanor_note_state(int state) {
  if (auto* input = almanor::browser_page::connection.input) input->NoteState(static_cast<unsigned>(state));
}

extern "C" EMSCRIPTEN_KEEPALIVE int almanor_keys_waiting() {
  const auto* input = almanor::browser_page::connection.input;
  return input && input->KeysWaiting() ? 1 : 0;
}

extern "C" EMSCRIPTEN_KEEPALIVE void almanor_fit_canvas(int width, int height) {
  // An empty function tests false, so a resize before Connect is dropped.
  if (const auto& refit = almanor::browser_page::connection.refit) refit(width, height);
}

namespace almanor::browser_page {

std::int64_t MonotonicNanoseconds() {
  // The browser's clock gives fractional milliseconds: 12.5 becomes 12'500'000.
  return std::llround(emscripten_get_now() * NanosecondsPerMillisecond);
}

std::int64_t MillisecondOfDay() { return std::llround(almanor_millisecond_of_day()); }

// Replaces the input and the callback together, so calls from the page never meet a new one paired
// with an old one.
void Connect(PageInput& input, std::function<void(int width, int height)> refit) {
  connection = {&input, std::move(refit)};
}

PixelRect ScreenRoom() {
  int size[2] = {};
  almanor_screen_room(size);
  return {0, 0, size[0], size[1]};
}

void Sleep(std::optional<std::int64_t> nanoseconds, bool wakeOnKey) {
  almanor_sleep(nanoseconds ? Milliseconds(*nanoseconds) : Forever, wakeOnKey);
}

void NoteWaitingForKey(bool waiting, bool settling) { almanor_waiting_for_key(waiting, settling); }

// A step below one is raised to one, so callers can count on a positive step.
CanvasPlace PlaceCanvas(const PixelRect& area) {
  int place[3] = {};
  almanor_place_canvas(area.x, area.y, area.width, area.height, place);
  return {place[0], place[1], std::max(place[2], 1)};
}

// pixels must hold at least width times height entries of part, since the script reads that many
// from its start.
void ShowCursor(const std::vector<std::uint32_t>& pixels, const PixelRect& part, std::int64_t cycleStart) {
  almanor_show_cursor(pixels.data(), part.x, part.y, part.width, part.height, Milliseconds(cycleStart),
                      CursorCycleSeconds * 1000);
}

void HideCursor() { almanor_hide_cursor(); }

// The address and size describe the whole canvas even when little has changed; the rectangle tells
// the page which part.
void PaintCanvas(const DeviceCanvas& canvas, const PixelRect& changed, bool allVisible) {
  almanor_paint_canvas(canvas.Pixels(), canvas.Width(), canvas.Height(), changed.x, changed.y, changed.width,
                       changed.height, allVisible);
}

// Rows are joined by newlines with none at the end, and each highlighted run gets its own pair of
// marks: "A", a highlighted "B" and a second row "C" become A, \x01, B, \x02, newline, C.
void ShowText(const ScreenText& text) {
  std::string encoded;
  for (std::size_t row = 0; row < text.size(); ++row) {
    if (row > 0) encoded.push_back('\n');
    for (const MirrorRun& run : text[row]) {
      if (run.highlighted) encoded.push_back(HighlightStart);
      encoded += run.text;
      if (run.highlighted) encoded.push_back(HighlightEnd);
    }
  }
  almanor_show_text(encoded.data(), static_cast<int>(encoded.size()));
}

void Announce(std::string_view text) { almanor_announce(text.data(), static_cast<int>(text.size())); }

void ScheduleTone(int hertz, std::int64_t at) { almanor_schedule_tone(hertz, Milliseconds(at)); }

void PrintJob(std::string_view text) { almanor_print_job(text.data(), static_cast<int>(text.size())); }

// Returns after the fetch has finished, with the program suspended meanwhile. The file is written
// at path in Emscripten's file system only on success, so the other results leave whatever stood
// there.
FetchedFiles::Fetch FetchFile(const std::string& name, const std::string& path) {
  switch (almanor_fetch_file(name.c_str(), path.c_str())) {
    case 0: return FetchedFiles::Fetch::Fetched;
    case 1: return FetchedFiles::Fetch::Missing;
    default: return FetchedFiles::Fetch::Unreachable;
  }
}

void ProgramEnded(int status) { almanor_program_ended(status); }

}  // namespace almanor::browser_page
