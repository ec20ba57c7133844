#include "platform/terminal/TerminalCapabilities.h"

#include <cstdlib>

#include "platform/terminal/Curses.h"
#include <term.h>

namespace almanor {

namespace {

constexpr char StandardCursorStyle[] = "\x1b[%p1%d q";
constexpr char StandardCursorStyleReset[] = "\x1b[0 q";

std::string WithoutPadding(std::string text) {
  for (std::size_t start; (start = text.find("$<")) != std::string::npos;) {
    const std::size_t end = text.find('>', start);
    if (end == std::string::npos) break;
    text.erase(start, end + 1 - start);
  }
  return text;
}

std::string String(const char* name) {
  const char* s = tigetstr(name);
  if (s == nullptr || s == reinterpret_cast<const char*>(-1)) return {};
  return WithoutPadding(s);
}

bool Flag(const char* name) { return tigetflag(name) > 0; }

// RGB may be a flag, a number or a string; Tc is the older flag for the same.
bool DirectColourCapability() {
  if (Flag("RGB") || Flag("Tc") || tigetnum("RGB") > 0) return true;
  const char* s = tigetstr("RGB");
  return s != nullptr && s != reinterpret_cast<const char*>(-1);
}

bool Set(const char* variable) {
  const char* value = std::getenv(variable);
  return value != nullptr && *value != '\0';
}

}  // namespace

TerminalIdentity IdentityFromEnvironment() {
  const char* term = std::getenv("TERM");
  return {term ? term : "", Set("KITTY_WINDOW_ID"), Set("VTE_VERSION"), Set("MLTERM"), Set("XTERM_VERSION")};
}

bool TakesCursorStyle(const TerminalIdentity& identity) {
  const std::string_view t = identity.term;
  return identity.kitty || identity.vte || identity.mlterm || identity.xterm || t.starts_with("xterm") ||
         t.starts_with("kitty") || t.starts_with("mlterm") || t.starts_with("vte") || t.starts_with("gnome");
}

TerminalCapabilities CapabilitiesFromTerminfo(const TerminalIdentity& identity, std::string_view colorterm) {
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
  if (c.cursorStyle.empty() && TakesCursorStyle(identity)) c.cursorStyle = StandardCursorStyle;
  if (c.cursorStyleReset.empty() && !c.cursorStyle.empty()) c.cursorStyleReset = StandardCursorStyleReset;
  c.attributesOff = String("sgr0");
  c.colours = ChooseColourDepth(colorterm, DirectColourCapability(), tigetnum("colors"));
  return c;
}

std::string Parameterised(const std::string& capability, int first, int second) {
  if (capability.empty()) return {};
  return WithoutPadding(tiparm(capability.c_str(), first, second));
}

}  // namespace almanor
