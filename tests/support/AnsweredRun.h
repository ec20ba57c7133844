#pragma once
// The program binary run on a pseudo-terminal, in a folder of its own with California's
// map, that answers the program's questions as a given terminal does, replayed into cells.
// A multiplexer's terminal may pass the strings wrapped for it on to the terminal it runs
// in, whose answers then come back; a terminal may answer late, or not at all.

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "tests/support/PtyProgram.h"
#include "tests/support/TemporaryFolder.h"
#include "tests/support/TerminalReplay.h"

namespace almanor::testing {

// What the terminal says to each question, the question as the program asks it.
using Answers = std::map<std::string_view, std::string>;

struct AnsweringTerminal {
  const char* name;
  PtyProgram::Variables variables;  // TERM and what the terminal sets
  Answers answers{};
  enum class Through { Nothing, Tmux, Screen } through = Through::Nothing;
  Answers outer{};  // the answers of the terminal a multiplexer runs in
  std::chrono::milliseconds delay{0};
};

class AnsweredRun {
 public:
  // The program sees the terminal's variables, then `extra` in their place, with the
  // printer and the speaker off and LANG=C.UTF-8 unless given.
  explicit AnsweredRun(const AnsweringTerminal& terminal, const PtyProgram::Variables& extra = {},
                       int widthPixels = 0, int heightPixels = 0);

  // Reads, answering, until the test holds for the replayed screen or the time is up.
  bool Until(const std::function<bool()>& holds, std::chrono::milliseconds limit = std::chrono::seconds(30));
  ::testing::AssertionResult Shows(std::string_view text);
  // Reads until the program has been quiet a while, late answers and all.
  void Settle();
  // Answers and replays what has been read so far.
  void Replay();
  void Resize(int columns, int rows);
  // California's information screen, its map offered.
  ::testing::AssertionResult ToCalifornia();
  std::string Screen() const;
  std::string_view Output() const { return program->Output(); }

  std::optional<PtyProgram> program;
  TerminalReplay screen{80, 25};

 private:
  void AnswerString(std::string_view string);

  const AnsweringTerminal& terminal_;
  TemporaryFolder folder_;
  std::size_t scanned_ = 0, replayed_ = 0;
};

}  // namespace almanor::testing
