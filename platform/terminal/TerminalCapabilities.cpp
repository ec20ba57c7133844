/*
 * Reads terminfo into plain strings that the screen can write out itself. The lookups use
 * whichever entry terminfo has current, so an entry is chosen first with TerminfoInstalled and
 * TerminfoStandIn, and CapabilitiesFromTerminfo runs once it is set up. AdoptIdentity then adjusts
 * the result when the terminal's kind is known, and Parameterised fills in arguments at the moment
 * of use.
 */
#include "platform/terminal/TerminalCapabilities.h"

#include "platform/model/PcKeys.h"
#include "platform/terminal/Curses.h"
#include <term.h>

namespace almanor {

namespace {

constexpr char StandardCursorStyle[] = "\x1b[%p1%d q";
constexpr char StandardCursorStyleReset[] = "\x1b[0 q";

std::string WithoutPadding(std::string text) {
  // Cuts each "$<...>" delay, so "\x1b[H$<50>" becomes "\x1b[H". An unclosed one must end the
  // loop, since find would return the same place again.
  for (std::size_t start; (start = text.find("$<")) != std::string::npos;) {
    const std::size_t end = text.find('>', start);
    if (end == std::string::npos) break;
    text.erase(start, end + 1 - start);
  }
  return text;
}

std::string String(const char* name) {
  const char* s = tigetstr(name);
  // tigetstr gives null for a capability the entry lacks and -1 for a name that is no string
  // capability; both become an empty string, which callers take as absent.
  if (s == nullptr || s == reinterpret_cast<const char*>(-1)) return {};
  return WithoutPadding(s);
}

// tigetflag returns -1 for a name that is no flag, so a plain test for non-zero would take that as
// true.
bool Flag(const char* name) { return tigetflag(name) > 0; }

// RGB may be a flag, a number or a string; Tc is the older flag for the same.
bool DirectColourCapability() {
  if (Flag("RGB") || Flag("Tc") || tigetnum("RGB") > 0) return true;
  const char* s = tigetstr("RGB");
  return s != nullptr && s != reinterpret_cast<const char*>(-1);
}

// The keys a terminal's terminfo entry names; only those sent as escape sequences, since a
// single byte (kbs, an odd kdch1) is already an ordinary key.
std::vector<KeyString> TerminfoKeys() {
  struct Named {
    const char* name;
    PcKey key;
  };
  constexpr Named Keys[] = {
      {"kcuu1", PcKey::Up},     {"kcud1", PcKey::Down},    {"kcub1", PcKey::Left}, {"kcuf1", PcKey::Right},
      {"khome", PcKey::Home},   {"kend", PcKey::End},      {"kpp", PcKey::PageUp}, {"knp", PcKey::PageDown},
      {"kich1", PcKey::Ins},    {"kdch1", PcKey::Del},     {"kf1", PcKey::F1},     {"kf2", PcKey::F2},
      {"kf3", PcKey::F3},       {"kf4", PcKey::F4},        {"kf5", PcKey::F5},     {"kf6", PcKey::F6},
      {"kf7", PcKey::F7},       {"kf8", PcKey::F8},        {"kf9", PcKey::F9},     {"kf10", PcKey::F10},
      {"kf11", PcKey::F11},     {"kf12", PcKey::F12},
  };
  std::vector<KeyString> keys;
  // A key the entry lacks comes back empty and fails the size test along with the single bytes.
  for (const Named& named : Keys)
    if (std::string bytes = String(named.name); bytes.size() > 1 && bytes[0] == '\x1b')
      keys.push_back({std::move(bytes), ExtendedKey(named.key)});
  return keys;
}

}  // namespace

TerminalCapabilities CapabilitiesFromTerminfo(std::string_view colorterm) {
  TerminalCapabilities c;
  c.cursorAddress = String("cup");
  c.columnAddress = String("hpa");
  c.rowAddress = String("vpa");
  c.cursorRight = String("cuf");
  c.carriageReturn = String("cr");
  c.clear = String("clear");
  c.lineDrawingOn = String("smacs");
  c.lineDrawingOff = String("rmacs");
  c.lineDrawingMap = String("acsc");
  c.backgroundErase = Flag("bce");
  c.cursorHidden = String("civis");
  c.cursorNormal = String("cnorm");
  c.cursorVeryVisible = String("cvvis");
  c.cursorStyle = String("Ss");
  c.cursorStyleReset = String("Se");
  // An entry may give Ss without Se; the standard reset then lets the screen undo a shape it has
  // set.
  if (c.cursorStyleReset.empty() && !c.cursorStyle.empty()) c.cursorStyleReset = StandardCursorStyleReset;
  c.attributesOff = String("sgr0");
  c.keypadOn = String("smkx");
  c.keypadOff = String("rmkx");
  c.keys = TerminfoKeys();
  c.colours = ChooseColourDepth(colorterm, DirectColourCapability(), tigetnum("colors"));
  return c;
}

void AdoptIdentity(TerminalCapabilities& capabilities, TerminalKind kind, const TerminalAnswers& answers) {
  capabilities.colours = ColoursOf(kind, answers, capabilities.colours);
  // A style sequence from terminfo is kept. Otherwise both strings are set together, so that a
  // shape is not sent without its matching reset.
  if (capabilities.cursorStyle.empty() && TakesCursorStyle(kind)) {
    capabilities.cursorStyle = StandardCursorStyle;
    capabilities.cursorStyleReset = StandardCursorStyleReset;
  }
}

bool TerminfoInstalled(const char* entry, int fd) {
  int error = 0;
  // Passing an error pointer makes setupterm return on a missing entry; with null it would print a
  // message and exit the program.
  if (setupterm(entry, fd, &error) != OK) return false;
  // The lookup made this entry the current terminal, so it is released here. Call this before
  // newterm, as TerminalScreen does, or the screen's own terminal would be displaced.
  del_curterm(cur_term);
  return true;
}

std::optional<std::string> TerminfoStandIn(std::string_view term, int fd) {
  struct Family {
    std::string_view prefix;
    std::vector<const char*> entries;
  };
  // Entries are tried from left to right and the first installed one wins: "tmux-direct" tries
  // tmux-256color, then screen-256color, then screen. A bare "st" matches no prefix, because that
  // family's includes the hyphen.
  const Family Families[] = {
      {"xterm", {"xterm-256color", "xterm"}},
      {"screen", {"screen-256color", "screen"}},
      {"tmux", {"tmux-256color", "screen-256color", "screen"}},
      {"rxvt", {"rxvt-unicode-256color", "rxvt-256color", "rxvt"}},
      {"st-", {"st-256color", "xterm-256color"}},
      {"alacritty", {"xterm-256color"}},
      {"foot", {"xterm-256color"}},
      {"wezterm", {"xterm-256color"}},
      {"konsole", {"xterm-256color"}},
      {"vte", {"xterm-256color"}},
      {"gnome", {"xterm-256color"}},
  };
  for (const Family& family : Families) {
    if (!term.starts_with(family.prefix)) continue;
    for (const char* entry : family.entries)
      if (TerminfoInstalled(entry, fd)) return entry;
  }
  return std::nullopt;
}

std::string Parameterised(const std::string& capability, int first, int second) {
  // An absent capability yields nothing to send, so tiparm is not given an empty format.
  if (capability.empty()) return {};
  // Arguments count from 0 where the capability itself adds one: a cup of "\x1b[%i%p1%d;%p2%dH"
  // with 0, 0 gives "\x1b[1;1H".
  return WithoutPadding(tiparm(capability.c_str(), first, second));
}

}  // namespace almanor
