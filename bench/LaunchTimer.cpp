// How long the program takes from launch to its first output byte and to the complete main
// menu, on an 80x25 pseudo-terminal. The menu follows the opening tune; it is complete when
// the burst of output after the tune ends and a quarter second of quiet follows.
// Usage: launch-timer PROGRAM [RUNS]   (the environment passes through: ALMANOR_SOUND, SDL_...)
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string_view>
#include <vector>

namespace {

using Steady = std::chrono::steady_clock;
using Milliseconds = std::chrono::duration<double, std::milli>;

constexpr auto Quiet = std::chrono::milliseconds(250);
// The program asks its terminal who it is at the start; the answer a plain VT100 gives
// spares it the wait that a terminal answering nothing costs.
constexpr std::string_view PrimaryAttributesQuery = "\x1b[c";
constexpr std::string_view PrimaryAttributesAnswer = "\x1b[?1;2c";
constexpr auto GiveUp = std::chrono::seconds(60);
// The opening tune as the tune player plays it: the wait for the next tick of a tick
// counter that starts with the program, then six notes of a tick each (65536/1193182 s).
constexpr double OpeningTuneMilliseconds = 7 * 65536 * 1000.0 / 1193182;

struct Launch {
  double firstByte = 0;
  double menuComplete = 0;
};

std::optional<Launch> TimeOneLaunch(const char* program) {
  winsize size{};
  size.ws_row = 25;
  size.ws_col = 80;
  int master = -1;
  const auto launched = Steady::now();
  const pid_t child = forkpty(&master, nullptr, nullptr, &size);
  if (child < 0) return std::nullopt;
  if (child == 0) {
    execl(program, program, static_cast<char*>(nullptr));
    _exit(127);
  }
  std::optional<Steady::time_point> first, last;
  const auto tuneOver = launched + Milliseconds(OpeningTuneMilliseconds);
  for (;;) {
    pollfd watched{master, POLLIN, 0};
    const bool ready = poll(&watched, 1, 10) > 0;
    const auto now = Steady::now();
    if (ready) {
      char buffer[65536];
      const ssize_t n = read(master, buffer, sizeof buffer);
      if (n <= 0) break;
      if (std::string_view(buffer, static_cast<std::size_t>(n)).find(PrimaryAttributesQuery) != std::string_view::npos &&
          write(master, PrimaryAttributesAnswer.data(), PrimaryAttributesAnswer.size()) < 0)
        break;
      if (!first) first = now;
      last = now;
    }
    if (last && *last > tuneOver && now - *last > Quiet) break;
    if (now - launched > GiveUp) break;
  }
  kill(child, SIGTERM);
  int status = 0;
  waitpid(child, &status, 0);
  close(master);
  if (!first || !last || *last <= tuneOver) return std::nullopt;
  return Launch{Milliseconds(*first - launched).count(), Milliseconds(*last - launched).count()};
}

double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  return values[values.size() / 2];
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: %s PROGRAM [RUNS]\n", argv[0]);
    return 2;
  }
  const int runs = argc > 2 ? std::atoi(argv[2]) : 10;
  std::vector<double> firsts, menus;
  for (int run = 0; run < runs; ++run) {
    const auto launch = TimeOneLaunch(argv[1]);
    if (!launch) {
      std::fprintf(stderr, "run %d: no menu after the opening tune\n", run + 1);
      return 1;
    }
    firsts.push_back(launch->firstByte);
    menus.push_back(launch->menuComplete);
  }
  const double menu = Median(menus);
  std::printf("first byte %.1f ms, complete menu %.1f ms = opening tune + %.1f ms (median of %d)\n",
              Median(firsts), menu, menu - OpeningTuneMilliseconds, runs);
}
