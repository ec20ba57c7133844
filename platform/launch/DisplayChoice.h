#pragma once
// Where the program is shown, by ALMANOR_DISPLAY:
//   terminal        the terminal it was started from
//   window          a desktop window
//   auto, or unset  the terminal when standard input and output are one, else a window

#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

namespace almanor {

enum class DisplaySetting { Auto, Terminal, Window };
enum class Display { Terminal, Window };

struct DisplaySettingError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// Throws DisplaySettingError, naming the forms, for a value of none of them. Empty counts
// as unset.
DisplaySetting ParseDisplaySetting(std::optional<std::string_view> value);
// ALMANOR_DISPLAY of this process.
DisplaySetting DisplaySettingOfEnvironment();
Display ChooseDisplay(DisplaySetting setting, bool standardStreamsAreTerminal);
// Whether this process's standard input and output are both a terminal.
bool StandardStreamsAreTerminal();
// The one line saying that the window the setting led to has no display to open on.
std::string NoDisplayMessage(DisplaySetting setting);

}  // namespace almanor
