// ALMANOR_DISPLAY: which display the program runs on, and how a wrong value is reported.

#include "platform/launch/DisplayChoice.h"

#include <gtest/gtest.h>

#include <vector>

namespace almanor {
namespace {

// An unset variable arrives as nullopt and a set but empty one as "", and both must give Auto.
TEST(DisplayChoice, TheSettingsForms) {
  struct Case {
    std::optional<std::string_view> value;
    DisplaySetting setting;
  };
  const std::vector<Case> cases = {
      {std::nullopt, DisplaySetting::Auto}, {"", DisplaySetting::Auto},
      {"auto", DisplaySetting::Auto},       {"terminal", DisplaySetting::Terminal},
      {"window", DisplaySetting::Window},
  };
  // The fallback text gives an unset value a name in the failure message, since nullopt has
  // nothing to print.
  for (const Case& c : cases) EXPECT_EQ(ParseDisplaySetting(c.value), c.setting) << c.value.value_or("(unset)");
}

// Matching is exact, so a capital letter or a trailing space is enough for refusal. The message
// repeats the value with control bytes and bytes from 0x7F up as \x and two capital hex digits: a
// newline becomes \x0A, and the two UTF-8 bytes of one accented letter become \xC3\xA9. Quotes and
// backslashes get a backslash, so the end of the quoted value stays clear.
TEST(DisplayChoice, AnyOtherValueIsRefusedNamingTheForms) {
  struct Case {
    std::string value;
    std::string message;
  };
  const std::vector<Case> cases = {
      {"Window", R"(ALMANOR_DISPLAY is "Window"; it can be terminal, window or auto)"},
      {"x11", R"(ALMANOR_DISPLAY is "x11"; it can be terminal, window or auto)"},
      {"window ", R"(ALMANOR_DISPLAY is "window "; it can be terminal, window or auto)"},
      // Whatever the value holds cannot steer the terminal the message is shown on.
      {"\x1b]0;owned\x07", R"(ALMANOR_DISPLAY is "\x1B]0;owned\x07"; it can be terminal, window or auto)"},
      {"a\nb\tc\x7f", R"(ALMANOR_DISPLAY is "a\x0Ab\x09c\x7F"; it can be terminal, window or auto)"},
      {"\xc3\xa9t\xc3\xa9", R"(ALMANOR_DISPLAY is "\xC3\xA9t\xC3\xA9"; it can be terminal, window or auto)"},
      {R"(say "hi" \ bye)", R"(ALMANOR_DISPLAY is "say \"hi\" \\ bye"; it can be terminal, window or auto)"},
  };
  for (const Case& c : cases) {
    try {
      ParseDisplaySetting(c.value);
      // Reached only when the parse returns normally; without it an accepted value would pass
      // unnoticed.
      ADD_FAILURE() << "accepted " << c.message;
    } catch (const DisplaySettingError& e) {
      EXPECT_EQ(e.what(), c.message);
    }
  }
}

// The rows are all six combinations: onTerminal decides for Auto alone, and an explicit setting
// wins over it.
TEST(DisplayChoice, AutoIsTheTerminalWhenThereIsOneElseTheWindow) {
  struct Case {
    DisplaySetting setting;
    bool onTerminal;
    Display display;
  };
  const std::vector<Case> cases = {
      {DisplaySetting::Auto, true, Display::Terminal},      {DisplaySetting::Auto, false, Display::Window},
      {DisplaySetting::Terminal, true, Display::Terminal},  {DisplaySetting::Terminal, false, Display::Terminal},
      {DisplaySetting::Window, true, Display::Window},      {DisplaySetting::Window, false, Display::Window},
  };
  for (const Case& c : cases)
    EXPECT_EQ(ChooseDisplay(c.setting, c.onTerminal), c.display)
        << static_cast<int>(c.setting) << (c.onTerminal ? " on a terminal" : " without one");
}

}  // namespace
}  // namespace almanor
