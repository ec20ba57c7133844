// Runs a program on a pseudo-terminal with scripted keys and reports what it wrote: for
// each marked part of the script the bytes, the reads (and the program's write calls,
// under strace), and each burst of writes (such as the steps of a curtain) with the
// cells it changed against a minimal encoding of those changes, its images and how long
// it took. See bench/present-figures.sh for the scripts used.
//
// Usage: pty-record [--size CxR] [--env NAME=VALUE]... [--directory DIR] [--strace]
//                   [--gap MS] [--join US] [--writes] SCRIPT -- PROGRAM [ARGUMENTS]
// Writes less than --join apart (500 us) make one change of the screen; changes less than
// --gap apart (80 ms) one burst.
// Script lines: wait TEXT | send BYTES (C escapes) | quiet MS | sleep MS | mark NAME |
//               resize C R | memory NAME | end
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <sstream>
#include <thread>

#include "bench/OutputAnalysis.h"
#include "tests/support/PtyProgram.h"

using namespace almanor;
using namespace almanor::bench;
using namespace std::chrono_literals;
using testing::PtyProgram;
using testing::TerminalReplay;

namespace {

// The longest that a wait, quiet or end step may take; a sleep step brings its own time.
constexpr auto StepLimit = 60s;
constexpr std::string_view PrimaryAttributesQuery = "\x1b[c";
constexpr std::string_view PrimaryAttributesAnswer = "\x1b[?1;2c";
// One delay unit of the curtains: a 44th of a clock tick (65536 / 1193182 s).
constexpr double UnitMilliseconds = 65536.0 / 1193182.0 * 1000.0 / 44.0;

struct Options {
  int columns = 80, rows = 25;
  PtyProgram::Variables variables;
  std::string directory = ".";
  bool strace = false;
  bool writes = false;
  // Both times are held in nanoseconds, although the command line takes the gap in milliseconds
  // and the join in microseconds.
  std::int64_t gap = 80'000'000;
  std::int64_t join = 500'000;
  std::string script;
  std::vector<std::string> command;
};

// Each mark is stamped on two clocks because the recorded reads carry monotonic times while strace
// logs time since the epoch. Report picks the one that matches its data.
struct Mark {
  std::string name;
  std::int64_t monotonic, realtime;
};

std::int64_t RealtimeNow() {
  timespec now{};
  clock_gettime(CLOCK_REALTIME, &now);
  return now.tv_sec * 1'000'000'000LL + now.tv_nsec;
}

std::string Unescaped(std::string_view text) {
  std::string out;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '\\' || i + 1 == text.size()) {
      out += text[i];
      continue;
    }
    switch (text[++i]) {
      case 'r': out += '\r'; break;
      case 'n': out += '\n'; break;
      case 'e': out += '\x1b'; break;
      case 'x': out += static_cast<char>(std::stoi(std::string(text.substr(i + 1, 2)), nullptr, 16)); i += 2; break;
      default: out += text[i];
    }
  }
  return out;
}

Options Parse(int argc, char** argv) {
  Options o;
  int i = 1;
  for (; i < argc && std::string_view(argv[i]) != "--"; ++i) {
    const std::string_view a = argv[i];
    if (a == "--size") std::sscanf(argv[++i], "%dx%d", &o.columns, &o.rows);
    else if (a == "--env") {
      const std::string v = argv[++i];
      // Splits at the first equals sign, so a value may contain more of them: A=b=c sets A to b=c.
      o.variables.emplace_back(v.substr(0, v.find('=')), v.substr(v.find('=') + 1));
    } else if (a == "--directory") o.directory = argv[++i];
    else if (a == "--strace") o.strace = true;
    else if (a == "--writes") o.writes = true;
    else if (a == "--gap") o.gap = std::atoll(argv[++i]) * 1'000'000;
    else if (a == "--join") o.join = std::atoll(argv[++i]) * 1'000;
    else o.script = a;
  }
  // Steps over the "--" itself; what follows belongs to the program, even words that look like
  // options.
  for (++i; i < argc; ++i) o.command.emplace_back(argv[i]);
  if (o.script.empty() || o.command.empty()) {
    std::cerr << "usage: pty-record [options] SCRIPT -- PROGRAM [ARGUMENTS]\n";
    std::exit(2);
  }
  // The program runs in the directory from --directory, where a relative path would point
  // somewhere else. The name is resolved against the current directory, not searched for in PATH.
  o.command[0] = std::filesystem::absolute(o.command[0]).string();
  return o;
}

// The program's own pid when strace stands between.
pid_t ProgramPid(pid_t pid, bool strace) {
  if (!strace) return pid;
  // strace starts the program as its child, so the first pid in the kernel's list of children is
  // the one whose memory matters.
  std::ifstream children("/proc/" + std::to_string(pid) + "/task/" + std::to_string(pid) + "/children");
  pid_t child = pid;
  children >> child;
  return child;
}

// Picks the peak (VmHWM) and current (VmRSS) resident sizes from the kernel's status text. The
// result is empty when the process has already gone.
std::string MemoryLine(pid_t pid) {
  std::ifstream status("/proc/" + std::to_string(pid) + "/status");
  std::string line, out;
  while (std::getline(status, line))
    if (line.starts_with("VmHWM") || line.starts_with("VmRSS"))
      out += " " + line.substr(0, line.find(':')) + " " + std::to_string(std::atol(line.c_str() + line.find(':') + 1)) +
             " kB";
  return out;
}

// Runs the program on its pseudo-terminal, carries out the script step by step and keeps a replay
// of the screen to test the waits against. Marks, memory lines and the times at which texts
// appeared are collected along the way for the report.
class Session {
 public:
  Session(const Options& options, const std::string& straceLog)
      : options_(options), terminal_(options.columns, options.rows) {
    std::vector<std::string> command = options.command;
    // With -f each log line starts with a pid, -ttt gives seconds since the epoch and -xx writes
    // every byte as \xHH. StracedWrites relies on all three. The large -s limit keeps long writes
    // from being cut short.
    if (options.strace)
      command.insert(command.begin(), {"/usr/bin/strace", "-f", "-qq", "-ttt", "-xx", "-s", "4194304", "-e",
                                       "trace=write", "-e", "signal=none", "-o", straceLog});
    program_.emplace(command, options.variables, options.columns, options.rows, options.directory);
    // The first part begins at the launch itself, so output before the script's first mark is
    // counted too.
    marks_.push_back({"start", program_->Started(), RealtimeNow()});
  }

  void Run(std::istream& script) {
    std::string line;
    while (std::getline(script, line)) {
      if (line.empty() || line[0] == '#') continue;
      const std::string verb = line.substr(0, line.find(' '));
      // Everything after the first space is one argument, so a text to wait for may contain
      // spaces.
      const std::string rest = line.find(' ') == std::string::npos ? "" : line.substr(line.find(' ') + 1);
      // A step that fails ends the whole run with status 1, since the later steps build on it; the
      // screen is printed to show how far the program came.
      if (!Step(verb, rest)) {
        std::cerr << "pty-record: '" << line << "' did not come true; the screen:\n" << Screen();
        std::exit(1);
      }
    }
  }

  const std::vector<Mark>& Marks() const { return marks_; }
  const std::vector<std::pair<std::string, std::string>>& Memory() const { return memory_; }
  const PtyProgram& Program() const { return *program_; }
  std::int64_t Shown(const std::string& text) const { return shown_.count(text) ? shown_.at(text) : -1; }

 private:
  // Only wait and end can fail. The sleep step passes a condition that is never true, so output is
  // still read for the full time and the program is not held up by a full terminal buffer.
  bool Step(const std::string& verb, const std::string& rest) {
    if (verb == "wait") return Wait(rest);
    if (verb == "send") program_->Send(Unescaped(rest));
    else if (verb == "quiet") program_->ReadUntilQuiet(std::chrono::milliseconds(std::stoi(rest)), StepLimit);
    else if (verb == "sleep") program_->ReadUntil([] { return false; }, std::chrono::milliseconds(std::stoi(rest)));
    else if (verb == "mark") marks_.push_back({rest, testing::MonotonicNow(), RealtimeNow()});
    else if (verb == "memory") memory_.emplace_back(rest, MemoryLine(ProgramPid(program_->Pid(), options_.strace)));
    else if (verb == "end") return program_->Wait(StepLimit).has_value();
    else if (verb == "resize") {
      int c = 0, r = 0;
      std::sscanf(rest.c_str(), "%d %d", &c, &r);
      // Output already read was meant for the old size and is replayed first. The program and the
      // replay then change size together, or later cursor moves would land in the wrong cells.
      Replay();
      program_->Resize(c, r);
      terminal_.Resize(c, r);
    }
    return true;
  }

  bool Wait(const std::string& text) {
    // Looks at the replayed screen and not at the raw bytes, so a text is found even when colour
    // changes or cursor moves split it up.
    const bool seen = program_->ReadUntil(
        [&] {
          Replay();
          return terminal_.Shows(text);
        },
        StepLimit);
    // The text counts as shown at the newest read. emplace keeps the first time when the same text
    // is waited for again.
    if (seen) shown_.emplace(text, program_->Reads().back().nanoseconds);
    return seen;
  }

  // The program asks its terminal who it is at the start; the answer a plain VT100 gives
  // spares it the wait that a terminal answering nothing costs.
  void Replay() {
    // Takes only what came after the last replay, so no byte is fed twice. Output read during
    // quiet or sleep stays pending until the next wait or resize.
    const std::string_view written = std::string_view(program_->Output()).substr(replayed_);
    if (written.find(PrimaryAttributesQuery) != std::string_view::npos) program_->Send(PrimaryAttributesAnswer);
    terminal_.Feed(written);
    replayed_ = program_->Output().size();
  }

  std::string Screen() const {
    std::string all;
    for (int row = 1; row <= terminal_.Rows(); ++row) all += terminal_.Row(row) + "\n";
    return all;
  }

  // A reference, so the options must outlive the session; main declares them first.
  const Options& options_;
  // Optional because the command line, with or without strace in front, is put together in the
  // constructor's body before the program can start.
  std::optional<PtyProgram> program_;
  TerminalReplay terminal_;
  std::size_t replayed_ = 0;
  std::vector<Mark> marks_;
  std::vector<std::pair<std::string, std::string>> memory_;
  std::map<std::string, std::int64_t> shown_;
};

// The program's writes to its terminal as strace logged them: `pid time write(1, "...", n) = n`.
std::vector<OutputWrite> StracedWrites(const std::string& log) {
  std::vector<OutputWrite> writes;
  std::ifstream in(log);
  std::string line;
  while (std::getline(in, line)) {
    // Keeps only writes to descriptor 1. The searched text is 11 characters long, which is why the
    // bytes begin at call + 11.
    const std::size_t call = line.find(" write(1, \"");
    if (call == std::string::npos) continue;
    const std::size_t time = line.find(' ');
    const double seconds = std::stod(line.substr(time + 1, call - time - 1));
    OutputWrite w{static_cast<std::int64_t>(seconds * 1e9), {}};
    // Each byte takes four characters, \xHH, and the closing quote ends the loop.
    for (std::size_t i = call + 11; i + 3 < line.size() && line[i] == '\\' && line[i + 1] == 'x'; i += 4)
      w.bytes += static_cast<char>(std::stoi(line.substr(i + 2, 2), nullptr, 16));
    writes.push_back(std::move(w));
  }
  return writes;
}

// Without strace the single write calls are not known, so each read stands for one write and
// carries the time at which it arrived.
std::vector<OutputWrite> ReadsAsWrites(const PtyProgram& program) {
  std::vector<OutputWrite> writes;
  for (const testing::PtyRead& r : program.Reads())
    writes.push_back({r.nanoseconds, program.Output().substr(r.offset, r.length)});
  return writes;
}

void Report(const Options& options, const Session& session, const std::vector<OutputWrite>& writes) {
  // Measured over the whole recording before it is split at the marks, because each change depends
  // on the screen that the earlier ones left behind.
  const std::vector<WriteFigures> figures = MeasureChanges(writes, options.join, options.columns, options.rows);
  const std::vector<Mark>& marks = session.Marks();
  for (std::size_t m = 0; m < marks.size(); ++m) {
    const std::int64_t from = options.strace ? marks[m].realtime : marks[m].monotonic;
    // A part runs from its mark up to, but not including, the next one, so a change on the
    // boundary is counted once. The last part has no upper end.
    const std::int64_t to = m + 1 < marks.size() ? (options.strace ? marks[m + 1].realtime : marks[m + 1].monotonic)
                                                 : INT64_MAX;
    std::vector<WriteFigures> part;
    for (const WriteFigures& f : figures)
      if (f.nanoseconds >= from && f.nanoseconds < to) part.push_back(f);
    std::size_t bytes = 0;
    int calls = 0;
    for (const WriteFigures& f : part) {
      bytes += f.bytes;
      calls += f.writes;
    }
    std::printf("== %s: %zu bytes in %d %s\n", marks[m].name.c_str(), bytes, calls,
                options.strace ? "write calls" : "reads");
    int index = 0;
    // Works on one part at a time, so a burst ends at a mark even if output goes on without a
    // pause. Its indices therefore refer to part, not to figures.
    for (const Burst& b : Bursts(part, options.gap)) {
      // Image bytes are taken off because the minimal encoding covers only cells and the cursor;
      // with them in, the ratio would be inflated.
      const std::size_t text = b.bytes - b.imageBytes;
      std::printf("  burst %d: %zu changes in %d %s, %zu bytes", ++index, b.count, b.writes,
                  options.strace ? "writes" : "reads", b.bytes);
      if (b.imageBytes) std::printf(" (%zu of them images)", b.imageBytes);
      // The ratio is printed as 0 where nothing needed encoding. One unit is about 1.25 ms, so a
      // burst of 50 ms comes to roughly 40 units.
      std::printf(", %d cells changed, minimal %zu bytes, %.2fx (worst change %.2fx), %.1f ms = %.1f units\n",
                  b.changedCells, b.minimalBytes, b.minimalBytes ? double(text) / double(b.minimalBytes) : 0.0,
                  b.worstRatio, double(b.nanoseconds) / 1e6, double(b.nanoseconds) / 1e6 / UnitMilliseconds);
      if (!options.writes) continue;
      for (std::size_t i = b.first; i < b.first + b.count; ++i)
        std::printf("    %+9.3f ms %3d writes %6zu bytes %4d cells minimal %5zu\n",
                    double(part[i].nanoseconds - part[b.first].nanoseconds) / 1e6, part[i].writes, part[i].bytes,
                    part[i].changedCells, part[i].minimalBytes);
    }
  }
  for (const auto& [name, line] : session.Memory()) std::printf("memory %s:%s\n", name.c_str(), line.c_str());
}

}  // namespace

int main(int argc, char** argv) {
  const Options options = Parse(argc, argv);
  std::ifstream script(options.script);
  if (!script) {
    std::cerr << "pty-record: cannot read " << options.script << "\n";
    return 2;
  }
  // The process id in the name keeps recorders that run at the same time from sharing a log.
  const std::string log = std::filesystem::temp_directory_path() / ("pty-record-" + std::to_string(getpid()) + ".strace");
  Session session(options, log);
  session.Run(script);
  const PtyProgram& program = session.Program();
  if (!program.Reads().empty())
    std::printf("first byte after %.1f ms\n", double(program.Reads().front().nanoseconds - program.Started()) / 1e6);
  // The times exist only if the script waited for exactly these words; a longer text that contains
  // them is stored under its own name.
  for (const char* text : {"Chime OFF", "Chime ON"})
    if (session.Shown(text) >= 0)
      std::printf("'%s' shown after %.1f ms\n", text, double(session.Shown(text) - program.Started()) / 1e6);
  Report(options, session, options.strace ? StracedWrites(log) : ReadsAsWrites(program));
  // Without strace there is no such file, and remove then just returns false.
  std::filesystem::remove(log);
  return 0;
}
