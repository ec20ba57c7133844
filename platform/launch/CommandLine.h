#pragma once
// The options every user tries, answered before a display is chosen or the terminal is
// touched; the program itself reads no command line.
//   --help, -h    the usage, on standard output, exit status 0
//   --version     the name, version and licence, on standard output, exit status 0
//   anything else one line on standard error naming it, exit status 2

#include <optional>
#include <span>
#include <string>

namespace almanor {

enum class ReplyStream { Output, Error };

struct CommandLineReply {
  ReplyStream stream;
  std::string text;  // whole lines
  int status;
};

// Nothing when there is no argument: the program runs.
std::optional<CommandLineReply> AnswerCommandLine(std::span<const char* const> arguments);

// Writes the reply and answers the exit status: the reply's own, or 1 when it could not
// be written whole.
int Deliver(const CommandLineReply& reply);

}  // namespace almanor
