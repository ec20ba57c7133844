/*
 * Works out the reply to the command line as a stream, a text and a status, and writes it in a
 * separate step. AnswerCommandLine refuses the first unknown argument it meets, or else lets the
 * first argument choose between help and version. Deliver then writes the reply and returns the
 * exit status, with a failed write overriding the status the reply carried.
 */
#include "platform/launch/CommandLine.h"

#include <cstdio>
#include <string_view>

#include "platform/host/EscapedText.h"
#include "platform/posix/ProgramSearchPath.h"

namespace almanor {

namespace {

constexpr int AnsweredStatus = 0, WrongUseStatus = 2, WriteFailedStatus = 1;
constexpr std::string_view HelpOption = "--help", ShortHelpOption = "-h", VersionOption = "--version";

constexpr std::string_view Usage =
    "Usage: almanor [--help | --version]\n"
    "\n"
    "Almanor is an interactive almanac of the fifty US states on a full-screen\n"
    "80x25 colour text screen: the facts of every state, two lists, a printed\n"
    "report, chime tunes and a map of each state. Choose with the digits or the\n"
    "cursor keys and Return; 6 (Quit/End) on the main menu ends it.\n"
    "\n"
    "It runs in this terminal, or in a window of its own when started without one.\n"
    "The environment tells how the PC's screen, printer and speaker are mapped onto\n"
    "this machine:\n"
    "  ALMANOR_DISPLAY   where the screen is shown: terminal, window or auto (unset)\n"
    "  ALMANOR_GRAPHICS  how a terminal shows a map: kitty, sixel, window, symbols\n"
    "                    or auto (unset)\n"
    "  ALMANOR_PRINTER   the printer: cups, cups:NAME, a device such as\n"
    "                    /dev/usb/lp0, file:PATH or none; unset, the print\n"
    "                    spooler's default destination\n"
    "  ALMANOR_SOUND     off silences the speaker\n";

constexpr std::string_view Manual = "More in the manual: man almanor\n";

// The folders this very executable looks in, so that an installed program names its own.
std::string MapsText() {
  std::string text = "A state's map (XX.PCX) is looked for in these folders, in this order:\n";
  // The folders keep the order ProgramSearchPath gives them, as the line above promises the order
  // of the search. A bare "." is put into words.
  for (const auto& folder : ProgramSearchPath()) text += "  " + (folder == "." ? "the current folder" : folder) + "\n";
  return text;
}

std::string HelpText() { return std::string(Usage) + "\n" + MapsText() + std::string(Manual); }

std::string VersionText() {
  // The macros are joined to the text as adjacent literals, so the build must define each as a
  // quoted string.
  return "Almanor " ALMANOR_VERSION ", licensed under the " ALMANOR_LICENSE_TEXT " (" ALMANOR_LICENSE_SPDX ")\n";
}

CommandLineReply Refusal(std::string_view argument) {
  return {ReplyStream::Error,
          "almanor: unknown argument \"" + EscapedText(argument) + "\"; almanor --help tells the options\n",
          WrongUseStatus};
}

}  // namespace

std::optional<CommandLineReply> AnswerCommandLine(std::span<const char* const> arguments) {
  // The arguments must come without the program's own name, which would be refused like any other
  // unknown word.
  if (arguments.empty()) return std::nullopt;
  // Every argument is checked first, so that a wrong one is never passed over.
  for (const std::string_view argument : arguments)
    if (argument != HelpOption && argument != ShortHelpOption && argument != VersionOption) return Refusal(argument);
  // Only the three known options are left here, so whatever is not --version means help.
  // "--version --help" prints the version, "--help --version" the help.
  const std::string_view first = arguments.front();
  if (first == VersionOption) return CommandLineReply{ReplyStream::Output, VersionText(), AnsweredStatus};
  return CommandLineReply{ReplyStream::Output, HelpText(), AnsweredStatus};
}

int Deliver(const CommandLineReply& reply) {
  std::FILE* stream = reply.stream == ReplyStream::Output ? stdout : stderr;
  // A short text may only reach the stream's buffer in fwrite, so a full disk can first show at
  // fflush; both have to succeed.
  const bool written = std::fwrite(reply.text.data(), 1, reply.text.size(), stream) == reply.text.size() &&
                       std::fflush(stream) == 0;
  if (written) return reply.status;
  // When standard error itself failed, there is nowhere left to report it, and the status alone
  // tells.
  if (stream == stdout) std::fputs("almanor: cannot write to standard output\n", stderr);
  return WriteFailedStatus;
}

}  // namespace almanor
