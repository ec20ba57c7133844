#include "platform/host/UnconfirmedJob.h"

#include <signal.h>
#include <unistd.h>

#include <atomic>
#include <ctime>
#include <initializer_list>

#include "platform/host/BlockedSignals.h"
#include "platform/host/EscapedText.h"
#include "platform/posix/EndingWork.h"

namespace almanor {

namespace {

// Where the job that is out stands. Only the side that moves it out of Armed settles it;
// Settled jobs are only read.
enum State : int { Idle, Armed, Settling, Settled };

std::atomic<UnconfirmedJob*> out{nullptr};
std::atomic<int> state{Idle};
std::atomic<int> readers{0};     // handlers looking at the job that is out
std::atomic<bool> said{false};   // the one line at the end

// The ending signals a user or the system sends; a crash is no time for printing.
constexpr int WatchedSignals[] = {SIGHUP, SIGINT, SIGQUIT, SIGTERM, SIGUSR1, SIGUSR2,
                                  SIGALRM, SIGVTALRM, SIGPROF, SIGXCPU, SIGPWR};
constexpr int ExitStatusBase = 128;
constexpr timespec BusyLook{0, 1'000'000};
constexpr int BusyLooks = 5000;  // how long a handler of another thread waits for the settling

void Say(std::initializer_list<std::string_view> pieces) noexcept {
  if (said.exchange(true)) return;
  for (std::string_view piece : pieces) {
    while (!piece.empty()) {
      const ssize_t written = ::write(STDERR_FILENO, piece.data(), piece.size());
      if (written <= 0) return;
      piece.remove_prefix(static_cast<std::size_t>(written));
    }
  }
}

std::string KeptAs(const PreparedJob& prepared, const std::filesystem::path& folder) {
  return "almanor: print job " + std::to_string(prepared.number) + " (" + prepared.pages +
         ") had not reached the printer when the program ended; kept as " + EscapedText((folder / "").string());
}

std::string SaidLost(const PreparedJob& prepared) { return "almanor: " + JobKeeper::LostLine(prepared) + "\n"; }

[[noreturn]] void OnWatchedSignal(int signal) {
  KeepUnconfirmedJob();
  struct sigaction usual {};
  usual.sa_handler = SIG_DFL;
  sigemptyset(&usual.sa_mask);
  sigaction(signal, &usual, nullptr);
  sigset_t only;
  sigemptyset(&only);
  sigaddset(&only, signal);
  pthread_sigmask(SIG_UNBLOCK, &only, nullptr);
  raise(signal);
  _exit(ExitStatusBase + signal);
}

}  // namespace

UnconfirmedJob::UnconfirmedJob(JobKeeper& keeper, std::string_view job, int jobNumber)
    : keeper_(keeper), job_(job), prepared_(keeper.Prepare(job, jobNumber)) {
  if (prepared_.draft)
    keptAs_ = KeptAs(prepared_, keeper_.FolderOf(prepared_));
  else
    lost_ = SaidLost(prepared_);
  ending_work::Set(&KeepUnconfirmedJob);
  said = false;
  out = this;
  state = Armed;
  WatchEndingSignals();
}

UnconfirmedJob::~UnconfirmedJob() {
  if (state == Armed) Failed();
  UnwatchEndingSignals();
  out = nullptr;
  state = Idle;
  while (readers > 0) ::nanosleep(&BusyLook, nullptr);
}

void UnconfirmedJob::Printed() {
  int armed = Armed;
  if (!state.compare_exchange_strong(armed, Settled)) return;  // the end has it
  if (prepared_.draft) prepared_.draft->Remove();
}

// The ending signals wait while this thread settles the job, so that settling is never cut
// short here; a crash still comes at once.
void UnconfirmedJob::Failed() {
  const BlockedSignals held({SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGTRAP, SIGSYS});
  int armed = Armed;
  if (!state.compare_exchange_strong(armed, Settling)) return;
  const std::optional<std::filesystem::path> file = keeper_.Keep(prepared_, job_);
  settled_ = file ? KeptAs(prepared_, file->parent_path()) + file->filename().string() + "\n" : SaidLost(prepared_);
  state = Settled;
}

void UnconfirmedJob::KeepAtTheEnd() noexcept {
  if (!prepared_.draft) return Say({lost_});
  char name[JobDraft::NameSize];
  if (const int number = prepared_.draft->Name()) {
    FormatKeptName(name, number);
    return Say({keptAs_, name, "\n"});
  }
  // Its draft still holds it.
  Say({keptAs_, prepared_.draft->DraftName(), "\n"});
}

// A job this thread settles now is kept here; one another thread is settling is waited for.
void UnconfirmedJob::SettleAtTheEnd() noexcept {
  int armed = Armed;
  if (state.compare_exchange_strong(armed, Settling)) {
    KeepAtTheEnd();
    state = Settled;
    return;
  }
  for (int look = 0; look < BusyLooks && state == Settling; ++look) ::nanosleep(&BusyLook, nullptr);
  if (state == Settled && !settled_.empty()) Say({settled_});
}

void KeepUnconfirmedJob() {
  ++readers;
  if (UnconfirmedJob* job = out) job->SettleAtTheEnd();
  --readers;
}

void UnconfirmedJob::WatchEndingSignals() {
  for (int signal : WatchedSignals) {
    struct sigaction now {};
    if (sigaction(signal, nullptr, &now) != 0 || (now.sa_flags & SA_SIGINFO) || now.sa_handler != SIG_DFL)
      continue;
    struct sigaction watching {};
    watching.sa_handler = OnWatchedSignal;
    sigemptyset(&watching.sa_mask);
    if (sigaction(signal, &watching, nullptr) == 0) watched_ |= 1ul << signal;
  }
}

void UnconfirmedJob::UnwatchEndingSignals() {
  for (int signal : WatchedSignals) {
    if ((watched_ & (1ul << signal)) == 0) continue;
    struct sigaction usual {};
    usual.sa_handler = SIG_DFL;
    sigemptyset(&usual.sa_mask);
    sigaction(signal, &usual, nullptr);
  }
  watched_ = 0;
}

}  // namespace almanor
