#include "platform/terminal/TerminalIdentity.h"

#include <algorithm>
#include <cstdlib>

namespace almanor {

namespace {

constexpr char Esc = 0x1B;
constexpr std::string_view StringTerminator = "\x1b\\";

// XTVERSION, secondary attributes, XTGETTCAP for direct colour and the number of colours,
// a direct colour set and read back with DECRQSS (and the rendition reset), then the
// primary attributes.
constexpr std::string_view Queries =
    "\x1b[>0q"
    "\x1b[>c"
    "\x1bP+q524742\x1b\\"
    "\x1bP+q436f\x1b\\"
    "\x1b[38;2;1;2;3m\x1bP$qm\x1b\\\x1b[m"
    "\x1b[c";

// The secondary attributes' first parameter of the terminals that name themselves by it.
constexpr int RxvtType = 85;    // 'U'
constexpr int TmuxType = 84;    // 'T'
constexpr int ScreenType = 83;  // 'S'
constexpr int VteType = 65;
constexpr int MltermType = 24;
constexpr int MltermVersion = 279;
constexpr int KittyVersion = 4000;
constexpr int KonsoleVersion = 115;
// st answers the primary attributes as a VT102 and the secondary ones not at all.
constexpr int Vt102Class = 6;
constexpr int DirectColourProbe[] = {1, 2, 3};

bool Set(const char* variable) {
  const char* value = std::getenv(variable);
  return value != nullptr && *value != '\0';
}

TerminalKind KindByName(std::string_view version) {
  struct Name {
    std::string_view prefix;
    TerminalKind kind;
  };
  constexpr Name Names[] = {
      {"XTerm(", TerminalKind::Xterm},   {"kitty(", TerminalKind::Kitty},     {"foot(", TerminalKind::Foot},
      {"WezTerm", TerminalKind::WezTerm}, {"Konsole", TerminalKind::Konsole}, {"tmux", TerminalKind::Tmux},
      {"mlterm", TerminalKind::Mlterm},  {"VTE", TerminalKind::Vte},          {"alacritty", TerminalKind::Alacritty},
  };
  for (const Name& name : Names)
    if (version.starts_with(name.prefix)) return name.kind;
  return TerminalKind::Unknown;
}

TerminalKind KindBySecondaryAttributes(const std::vector<int>& attributes) {
  if (attributes.empty()) return TerminalKind::Unknown;
  const int type = attributes[0];
  const int version = attributes.size() > 1 ? attributes[1] : 0;
  const int cartridge = attributes.size() > 2 ? attributes[2] : 0;
  if (type == RxvtType) return TerminalKind::Rxvt;
  if (type == TmuxType) return TerminalKind::Tmux;
  if (type == ScreenType) return TerminalKind::Screen;
  if (type == VteType) return TerminalKind::Vte;  // xterm names itself first with this type
  if (type == MltermType && version == MltermVersion) return TerminalKind::Mlterm;
  if (type == 1 && version == KittyVersion) return TerminalKind::Kitty;
  if (type == 1 && version == KonsoleVersion) return TerminalKind::Konsole;
  if (type == 0 && cartridge == 1) return TerminalKind::Alacritty;
  return TerminalKind::Unknown;
}

TerminalKind KindByEnvironment(const EnvironmentHints& hints) {
  if (hints.kitty) return TerminalKind::Kitty;
  if (hints.vte) return TerminalKind::Vte;
  if (hints.mlterm) return TerminalKind::Mlterm;
  if (hints.konsole) return TerminalKind::Konsole;
  if (hints.xterm) return TerminalKind::Xterm;
  return TerminalKind::Unknown;
}

// The numbers of a rendition as DECRQSS gives it, colons and semicolons alike.
std::vector<int> RenditionNumbers(std::string_view rendition) {
  std::vector<int> numbers;
  int n = -1;
  for (char c : rendition) {
    if (c >= '0' && c <= '9') {
      n = std::max(n, 0) * 10 + (c - '0');
    } else {
      numbers.push_back(n);
      n = -1;
    }
  }
  numbers.push_back(n);
  return numbers;
}

// What the rendition read back shows of the colour set before: kept as given, or turned
// into an entry of the 256-colour table.
std::optional<ColourDepth> ColoursShown(const std::optional<std::string>& rendition) {
  if (!rendition) return std::nullopt;
  const std::vector<int> n = RenditionNumbers(*rendition);
  for (std::size_t i = 0; i + 1 < n.size(); ++i) {
    if (n[i] != 38) continue;
    if (n[i + 1] == 5) return ColourDepth::Indexed256;
    // "38:2:1:2:3", or with the colour space left empty, "38:2::1:2:3".
    if (n[i + 1] == 2 && std::search(n.begin() + static_cast<std::ptrdiff_t>(i) + 2, n.end(),
                                     std::begin(DirectColourProbe), std::end(DirectColourProbe)) != n.end())
      return ColourDepth::Direct;
  }
  return std::nullopt;
}

std::optional<ColourDepth> ColoursAnswered(const std::map<std::string, std::string>& capabilities) {
  if (capabilities.contains("RGB")) return ColourDepth::Direct;
  const auto colours = capabilities.find("Co");
  if (colours != capabilities.end() && std::atoi(colours->second.c_str()) >= 256) return ColourDepth::Indexed256;
  return std::nullopt;
}

ColourDepth ColoursOfKind(TerminalKind kind) {
  switch (kind) {
    case TerminalKind::Kitty:
    case TerminalKind::Vte:
    case TerminalKind::Konsole:
    case TerminalKind::Foot:
    case TerminalKind::WezTerm:
    case TerminalKind::Alacritty:
    // tmux turns direct colour into what the terminal it runs in can show.
    case TerminalKind::Tmux: return ColourDepth::Direct;
    // mlterm and screen show the nearest of the 256; xterm too where it keeps no direct colour.
    case TerminalKind::Xterm:
    case TerminalKind::Mlterm:
    case TerminalKind::Screen: return ColourDepth::Indexed256;
    case TerminalKind::Rxvt:
    case TerminalKind::St:
    case TerminalKind::Unknown: break;
  }
  return ColourDepth::None;
}

}  // namespace

EnvironmentHints HintsFromEnvironment() {
  return {Set("KITTY_WINDOW_ID"), Set("VTE_VERSION"), Set("MLTERM"), Set("XTERM_VERSION"), Set("KONSOLE_VERSION")};
}

std::string IdentityQueries() { return std::string(Queries); }

TerminalKind IdentifyTerminal(const TerminalAnswers& answers, const EnvironmentHints& hints) {
  if (answers.version)
    if (const TerminalKind kind = KindByName(*answers.version); kind != TerminalKind::Unknown) return kind;
  if (answers.secondaryAttributes)
    if (const TerminalKind kind = KindBySecondaryAttributes(*answers.secondaryAttributes);
        kind != TerminalKind::Unknown)
      return kind;
  if (answers.primaryAnswers > 0 && !answers.secondaryAttributes && !answers.version &&
      answers.primaryAttributes == std::vector<int>{Vt102Class})
    return TerminalKind::St;
  return KindByEnvironment(hints);
}

ColourDepth ColoursOf(TerminalKind kind, const TerminalAnswers& answers, ColourDepth promised) {
  const ColourDepth shown =
      ColoursShown(answers.rendition).value_or(ColoursAnswered(answers.capabilities).value_or(ColoursOfKind(kind)));
  return std::max(promised, shown);
}

bool TakesCursorStyle(TerminalKind kind) {
  return kind != TerminalKind::Unknown && kind != TerminalKind::Screen;
}

Multiplexer MultiplexerOf(TerminalKind kind) {
  if (kind == TerminalKind::Tmux) return Multiplexer::Tmux;
  if (kind == TerminalKind::Screen) return Multiplexer::Screen;
  return Multiplexer::None;
}

std::string ThroughMultiplexer(Multiplexer multiplexer, std::string_view sequence) {
  if (multiplexer == Multiplexer::None) return std::string(sequence);
  std::string out = multiplexer == Multiplexer::Tmux ? "\x1bPtmux;" : "\x1bP";
  for (char c : sequence) {
    // tmux takes an ESC within its passthrough doubled.
    if (c == Esc && multiplexer == Multiplexer::Tmux) out += Esc;
    out += c;
  }
  out += StringTerminator;
  return out;
}

}  // namespace almanor
