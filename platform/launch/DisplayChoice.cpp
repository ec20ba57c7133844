/*
 * Settles the display in two steps: a word becomes a setting, and the setting, with the state of
 * the standard streams, becomes a display. Parsing and choosing work on their parameters alone,
 * while two small functions ask the process for its environment and streams.
 */
#include "platform/launch/DisplayChoice.h"

#include <unistd.h>

#include <cstdlib>

#include "platform/host/EscapedText.h"

namespace almanor {

namespace {
constexpr char DisplayVariable[] = "ALMANOR_DISPLAY";
constexpr std::string_view TerminalWord = "terminal", WindowWord = "window", AutoWord = "auto";
}  // namespace

// Words match exactly, so "Window" with a capital throws.
DisplaySetting ParseDisplaySetting(std::optional<std::string_view> value) {
  if (!value || value->empty() || *value == AutoWord) return DisplaySetting::Auto;
  if (*value == TerminalWord) return DisplaySetting::Terminal;
  if (*value == WindowWord) return DisplaySetting::Window;
  throw DisplaySettingError(std::string(DisplayVariable) + " is \"" + EscapedText(*value) +
                            "\"; it can be terminal, window or auto");
}

DisplaySetting DisplaySettingOfEnvironment() {
  const char* value = std::getenv(DisplayVariable);
  // A string_view cannot be built from a null pointer, so an unset variable is passed on as no
  // value.
  return ParseDisplaySetting(value ? std::optional<std::string_view>(value) : std::nullopt);
}

// Both must be terminals: with output piped into another program, auto chooses a window.
bool StandardStreamsAreTerminal() { return isatty(STDIN_FILENO) == 1 && isatty(STDOUT_FILENO) == 1; }

Display ChooseDisplay(DisplaySetting setting, bool standardStreamsAreTerminal) {
  switch (setting) {
    case DisplaySetting::Terminal: return Display::Terminal;
    case DisplaySetting::Window: return Display::Window;
    case DisplaySetting::Auto: break;
  }
  return standardStreamsAreTerminal ? Display::Terminal : Display::Window;
}

std::string NoDisplayMessage(DisplaySetting setting) {
  if (setting == DisplaySetting::Window) return "no display to open a window on (neither X11 nor Wayland answers)";
  return "neither a terminal nor a display to run on: start it in a terminal or on a desktop";
}

}  // namespace almanor
