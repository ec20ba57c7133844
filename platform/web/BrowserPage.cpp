#include "platform/web/BrowserPage.h"

#include <emscripten.h>

#include <cmath>
#include <string>
#include <vector>

#include "platform/web/KeyTranslation.h"

// The page's script keeps its side of these in Module.page.
EM_JS(double, almanor_millisecond_of_day, (), {
  const now = new Date();
  return ((now.getHours() * 60 + now.getMinutes()) * 60 + now.getSeconds()) * 1000 + now.getMilliseconds();
});
EM_ASYNC_JS(void, almanor_sleep, (double milliseconds, int wakeOnKey), {
  await Module.page.sleep(milliseconds, wakeOnKey != 0);
});
EM_JS(int, almanor_take_key, (), { return Module.page.takeKey(); });
EM_JS(int, almanor_input_arrived, (), { return Module.page.inputArrived() ? 1 : 0; });
EM_JS(int, almanor_key_state, (), { return Module.page.keyState(); });
EM_JS(void, almanor_waiting_for_key, (int waiting), { Module.page.waitingForKey(waiting != 0); });
EM_JS(void, almanor_show_frame, (const std::uint8_t* rgba, int width, int height, int allVisible), {
  Module.page.showFrame(HEAPU8.subarray(rgba, rgba + width * height * 4), width, height, allVisible != 0);
});
EM_JS(void, almanor_show_lines, (const char* text, int length), {
  const lines = UTF8ToString(text, length);
  Module.page.showLines(lines === "" ? [] : lines.split("\n"));
});
EM_JS(void, almanor_schedule_tone, (int hertz, double atMilliseconds), {
  Module.page.scheduleTone(hertz, atMilliseconds);
});
EM_JS(void, almanor_print_job, (const char* text, int length), {
  Module.page.printJob(UTF8ToString(text, length));
});
EM_JS(void, almanor_program_ended, (int status), { Module.page.programEnded(status); });

// The page asks this about every keydown before anything else sees it: the answer packs
// the key for the program (character in bits 0-7, scan code in 8-15, bit 17 set when there
// is one) and, in bit 16, whether the browser must leave the key alone.
extern "C" EMSCRIPTEN_KEEPALIVE int almanor_translate_key(int character, const char* code, int state) {
  const almanor::TranslatedKey key =
      almanor::TranslateKey({static_cast<char32_t>(character), code, static_cast<unsigned>(state)});
  int answer = key.keepFromBrowser ? 1 << 16 : 0;
  if (key.press) answer |= 1 << 17 | key.press->character | key.press->scanCode << 8;
  return answer;
}

namespace almanor::browser_page {

namespace {

constexpr double NanosecondsPerMillisecond = 1e6;
constexpr double Forever = -1;
constexpr int NoKey = -1;

double Milliseconds(std::int64_t nanoseconds) { return static_cast<double>(nanoseconds) / NanosecondsPerMillisecond; }

std::vector<std::uint8_t> RgbaBytes(const Frame& frame) {
  std::vector<std::uint8_t> bytes;
  bytes.reserve(frame.pixels.size() * 4);
  for (std::uint32_t pixel : frame.pixels) {
    bytes.push_back(static_cast<std::uint8_t>(pixel >> 16));
    bytes.push_back(static_cast<std::uint8_t>(pixel >> 8));
    bytes.push_back(static_cast<std::uint8_t>(pixel));
    bytes.push_back(0xFF);
  }
  return bytes;
}

}  // namespace

std::int64_t MonotonicNanoseconds() {
  return std::llround(emscripten_get_now() * NanosecondsPerMillisecond);
}

std::int64_t MillisecondOfDay() { return std::llround(almanor_millisecond_of_day()); }

void Sleep(std::optional<std::int64_t> nanoseconds, bool wakeOnKey) {
  almanor_sleep(nanoseconds ? Milliseconds(*nanoseconds) : Forever, wakeOnKey);
}

std::optional<KeyPress> TakeKey() {
  const int key = almanor_take_key();
  if (key == NoKey) return std::nullopt;
  return KeyPress{static_cast<std::uint8_t>(key & 0xFF), static_cast<std::uint8_t>(key >> 8)};
}

bool InputArrived() { return almanor_input_arrived() != 0; }

unsigned KeyState() { return static_cast<unsigned>(almanor_key_state()); }

void NoteWaitingForKey(bool waiting) { almanor_waiting_for_key(waiting); }

void ShowFrame(const Frame& frame, bool allVisible) {
  const std::vector<std::uint8_t> rgba = RgbaBytes(frame);
  almanor_show_frame(rgba.data(), frame.width, frame.height, allVisible);
}

void ShowLines(const ScreenLines& lines) {
  std::string text;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    if (i > 0) text.push_back('\n');
    text += lines[i];
  }
  almanor_show_lines(text.data(), static_cast<int>(text.size()));
}

void ScheduleTone(int hertz, std::int64_t at) { almanor_schedule_tone(hertz, Milliseconds(at)); }

void PrintJob(std::string_view text) { almanor_print_job(text.data(), static_cast<int>(text.size())); }

void ProgramEnded(int status) { almanor_program_ended(status); }

}  // namespace almanor::browser_page
