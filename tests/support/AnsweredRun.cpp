/*
 * Plays the terminal's part for a program run on a pseudo-terminal. Until has the program's output
 * read, and on each check Replay answers the questions found in it and feeds it to the replayed
 * screen; Shows, Settle and ToCalifornia are built on that. Two positions run through the same
 * output: scanned_ for what has been searched for questions, replayed_ for what the screen has
 * been fed. They part when answers are late or a string has not ended yet.
 */
#include "tests/support/AnsweredRun.h"

#include <algorithm>
#include <filesystem>

namespace almanor::testing {

namespace {

using namespace std::chrono_literals;

constexpr auto StepLimit = 30s;
constexpr std::string_view StringIntroducer = "\x1bP";
constexpr std::string_view StringTerminator = "\x1b\\";
constexpr std::string_view TmuxWrapping = "\x1bPtmux;";

std::optional<std::string> AnswerTo(const Answers& answers, std::string_view rest) {
  // The map is sorted, so where one question begins another the shorter comes first and wins.
  for (const auto& [question, answer] : answers)
    if (rest.starts_with(question)) return answer;
  return std::nullopt;
}

// What tmux passes on of a string wrapped for it: the ESCs within it undoubled.
std::string Undoubled(std::string_view wrapped) {
  std::string inner;
  for (std::size_t i = 0; i < wrapped.size(); ++i) {
    inner += wrapped[i];
    // Of two ESCs in a row the second is skipped; one standing alone is kept.
    if (wrapped[i] == '\x1b' && i + 1 < wrapped.size() && wrapped[i + 1] == '\x1b') ++i;
  }
  return inner;
}

void Set(PtyProgram::Variables& variables, const std::string& name, const std::string& value) {
  // Removing the old entry first lets a later setting replace an earlier one, so the constructor's
  // order decides: defaults, terminal, then extra.
  std::erase_if(variables, [&](const auto& v) { return v.first == name; });
  variables.emplace_back(name, value);
}

}  // namespace

AnsweredRun::AnsweredRun(const AnsweringTerminal& terminal, const PtyProgram::Variables& extra, int widthPixels,
                         int heightPixels)
    : terminal_(terminal) {
  std::filesystem::copy_file(std::filesystem::path(ALMANOR_SOURCE_DIR) / "maps" / "CA.PCX", folder_ / "CA.PCX");
  PtyProgram::Variables variables = {{"ALMANOR_PRINTER", "none"}, {"ALMANOR_SOUND", "off"}, {"LANG", "C.UTF-8"}};
  for (const auto& [name, value] : terminal.variables) Set(variables, name, value);
  for (const auto& [name, value] : extra) Set(variables, name, value);
  program.emplace(std::vector<std::string>{(std::filesystem::path(ALMANOR_BINARY_DIR) / "almanor").string()},
                  variables, 80, 25, folder_.Path().string(), widthPixels, heightPixels);
}

bool AnsweredRun::Until(const std::function<bool()>& holds, std::chrono::milliseconds limit) {
  return program->ReadUntil(
      [&] {
        Replay();
        return holds();
      },
      limit);
}

::testing::AssertionResult AnsweredRun::Shows(std::string_view text) {
  if (Until([&] { return screen.Shows(text); })) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << terminal_.name << " never showed: " << text << "\n" << Screen();
}

void AnsweredRun::Settle() {
  // The clock comes first because the silence before a late answer would pass for quiet. The short
  // Until calls keep replaying meanwhile, which is what sends the answers once the delay is over.
  const auto until = std::chrono::steady_clock::now() + terminal_.delay + 300ms;
  while (std::chrono::steady_clock::now() < until) Until([] { return false; }, 50ms);
  program->ReadUntilQuiet(200ms, StepLimit);
  Replay();
}

void AnsweredRun::Replay() {
  const std::string_view output = program->Output();
  // Until the delay since the program's start is over nothing is scanned, so questions asked
  // meanwhile wait and are answered by the first Replay after it. The screen is fed all the same.
  const bool late = MonotonicNow() - program->Started() <
                    std::chrono::duration_cast<std::chrono::nanoseconds>(terminal_.delay).count();
  while (!late && scanned_ < output.size()) {
    const std::string_view rest = output.substr(scanned_);
    if (rest.starts_with(StringIntroducer)) {
      const std::size_t end = rest.find(StringTerminator);
      // The string's end has not been read yet; scanned_ stays at its start and the next Replay
      // tries again with more output.
      if (end == std::string_view::npos) break;
      AnswerString(rest.substr(0, end + StringTerminator.size()));
      scanned_ += end + StringTerminator.size();
      continue;
    }
    if (const auto reply = AnswerTo(terminal_.answers, rest)) program->Send(*reply);
    ++scanned_;
  }
  // Only the bytes after replayed_ are fed, as feeding any twice would draw them twice.
  screen.Feed(output.substr(replayed_));
  replayed_ = output.size();
}

void AnsweredRun::AnswerString(std::string_view string) {
  // A string the terminal knows whole, introducer and terminator included, is answered at once and
  // never unwrapped.
  if (const auto own = terminal_.answers.find(string); own != terminal_.answers.end())
    return program->Send(own->second);
  const std::string_view body =
      string.substr(StringIntroducer.size(), string.size() - StringIntroducer.size() - StringTerminator.size());
  std::string inner;
  if (terminal_.through == AnsweringTerminal::Through::Tmux && string.starts_with(TmuxWrapping))
    inner = Undoubled(string.substr(TmuxWrapping.size(), string.size() - TmuxWrapping.size() - StringTerminator.size()));
  // For Screen the wrapped text is simply the body, recognised by the ESC it starts with. When
  // neither wrapping fits, inner stays empty and the loop below sends nothing.
  if (terminal_.through == AnsweringTerminal::Through::Screen && body.starts_with('\x1b')) inner = body;
  for (std::size_t at = 0; at < inner.size(); ++at)
    if (const auto reply = AnswerTo(terminal_.outer, std::string_view(inner).substr(at))) program->Send(*reply);
}

void AnsweredRun::Resize(int columns, int rows) {
  // What was read before the change belongs to the old size, so it is replayed before the screen's
  // cells are resized.
  Replay();
  program->Resize(columns, rows);
  screen.Resize(columns, rows);
}

::testing::AssertionResult AnsweredRun::ToCalifornia() {
  // Keys are sent only once the screen that takes them is shown; a failed wait is returned as it
  // is, naming the missing text.
  if (auto shown = Shows("Use Number or Cursor Keys"); !shown) return shown;
  program->Send("1\r");
  if (auto shown = Shows("Enter State abbreviation"); !shown) return shown;
  program->Send("ca\r");
  return Shows("Press F1 to display CA.PCX");
}

std::string AnsweredRun::Screen() const {
  std::string all;
  for (int row = 1; row <= screen.Rows(); ++row) all += screen.Row(row) + "\n";
  return all;
}

}  // namespace almanor::testing
