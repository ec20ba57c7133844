#pragma once
// What the terminal has answered to the program's questions so far: device attributes,
// its name and version, the state of private modes, a graphic rendition read back, and
// terminfo-style capabilities. Every field stays empty until its answer comes.

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace almanor {

// DECRPM's states of a mode.
enum class ModeState { Unknown = 0, Set = 1, Reset = 2, PermanentlySet = 3, PermanentlyReset = 4 };

struct TerminalAnswers {
  int primaryAnswers = 0;                // answers to the primary device attributes query
  std::vector<int> primaryAttributes;    // the last of them: class, then its features
  std::optional<std::vector<int>> secondaryAttributes;  // type, version, cartridge
  std::optional<std::string> version;    // XTVERSION: "XTerm(379)", "kitty(0.26.5)"
  std::map<int, ModeState> privateModes;  // DECRPM
  std::optional<std::string> rendition;  // DECRQSS of SGR, when it was understood: "0;38:2::1:2:3"
  std::map<std::string, std::string> capabilities;  // XTGETTCAP, names and values decoded

  // Whether the primary attributes list sixel graphics (feature 4).
  bool Sixel() const;
  // Whether the mode is on, as far as the terminal has said.
  bool ModeOn(int mode) const;
};

// Records a complete answer: a control sequence by what stands between CSI and its final
// byte, or a device control string by its body. Whatever answers nothing asked is ignored.
void NoteControlSequence(TerminalAnswers& answers, std::string_view between, char final);
void NoteDeviceControl(TerminalAnswers& answers, std::string_view body);

}  // namespace almanor
