/*
 * Starts a CUPS scheduler as a child process with its files in a temporary folder, points this
 * process's CUPS client at it, and undoes both at the end. The constructor picks a port, writes
 * the configuration, starts the scheduler, redirects the client and waits until the port accepts
 * connections. Printer changes go through CUPS commands run as child processes or, for state
 * reasons, an IPP request; job lists come from the client library. The redirected environment
 * variables belong to the whole process, so two spoolers alive at once would disturb each other.
 */
#include "tests/platform/host/PrivateSpooler.h"

#include <arpa/inet.h>
#include <cups/cups.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <signal.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <optional>
#include <thread>

// Handed to each child by Spawn, so the CUPS commands inherit the CUPS_SERVER set by IsolateClient
// and reach this scheduler.
extern char** environ;

namespace almanor::testing {

namespace {

using namespace std::chrono_literals;

constexpr auto StartTimeout = 15s;
constexpr auto CommandTimeout = 15s;
constexpr auto JobTimeout = 20s;
constexpr auto PollInterval = 20ms;
constexpr const char* Scheduler = "/usr/sbin/cupsd";

// A text-only driver whose one filter copies the document through unchanged.
constexpr const char* PassThroughDriver = R"ppd(*PPD-Adobe: "4.3"
*FormatVersion: "4.3"
*FileVersion: "1.0"
*LanguageVersion: English
*LanguageEncoding: ISOLatin1
*PCFileName: "PASSTHRU.PPD"
*Manufacturer: "Test"
*Product: "(Pass-through)"
*ModelName: "Pass-through text"
*ShortNickName: "Pass-through text"
*NickName: "Pass-through text"
*PSVersion: "(3010.000) 0"
*LanguageLevel: "3"
*ColorDevice: False
*DefaultColorSpace: Gray
*FileSystem: False
*Throughput: "1"
*LandscapeOrientation: Plus90
*TTRasterizer: Type42
*cupsVersion: 2.4
*cupsFilter: "text/plain 0 gziptoany"
*OpenUI *PageSize: PickOne
*DefaultPageSize: Letter
*PageSize Letter: ""
*CloseUI: *PageSize
*DefaultImageableArea: Letter
*ImageableArea Letter: "0 0 612 792"
*DefaultPaperDimension: Letter
*PaperDimension Letter: "612 792"
)ppd";

// Binding to port 0 makes the kernel choose a free port, which getsockname reads back. The socket
// is closed before returning so that the scheduler can bind the same number.
int FreeLoopbackPort() {
  const int probe = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t length = sizeof address;
  const bool bound = ::bind(probe, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0 &&
                     ::getsockname(probe, reinterpret_cast<sockaddr*>(&address), &length) == 0;
  ::close(probe);
  if (!bound) throw SpoolerUnavailable("no free port on 127.0.0.1");
  return ntohs(address.sin_port);
}

bool Listening(int port) {
  const int client = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  address.sin_port = htons(static_cast<std::uint16_t>(port));
  const bool connected =
      ::connect(client, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
  ::close(client);
  return connected;
}

// The argument strings are only pointed to, so they must last until posix_spawn returns. Appending
// keeps the output of earlier commands in the same log. Gives -1 when the program cannot be
// started.
pid_t Spawn(const std::vector<std::string>& arguments, const std::filesystem::path& log) {
  std::vector<char*> argv;
  for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, log.c_str(),
                                   O_WRONLY | O_CREAT | O_APPEND, 0644);
  posix_spawn_file_actions_adddup2(&actions, STDOUT_FILENO, STDERR_FILENO);
  pid_t pid = -1;
  const int failed = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  return failed == 0 ? pid : -1;
}

// The exit status, or nothing when the process did not end in time (it is then killed).
std::optional<int> WaitForExit(pid_t pid, std::chrono::steady_clock::duration timeout) {
  const auto deadline = std::chrono::steady_clock::now() + timeout;
  int status = 0;
  while (::waitpid(pid, &status, WNOHANG) == 0) {
    if (std::chrono::steady_clock::now() > deadline) {
      ::kill(pid, SIGKILL);
      ::waitpid(pid, &status, 0);
      return std::nullopt;
    }
    std::this_thread::sleep_for(PollInterval);
  }
  // A process ended by a signal has no exit status; -1 stands for it, so Run counts it as a
  // failure.
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

}  // namespace

PrivateSpooler::PrivateSpooler() : port_(FreeLoopbackPort()) {
  // The scheduler runs its filters as an unprivileged user, who must reach the spool folder.
  constexpr auto Reachable = static_cast<std::filesystem::perms>(0755);
  std::filesystem::permissions(folder_.Path(), Reachable);
  for (const char* sub : {"spool", "cache", "state", "temp", "log"})
    std::filesystem::create_directory(folder_ / sub);
  // The folders come first because the configuration names them and Spawn opens its log in one;
  // the port, chosen before the body runs, goes into the configuration.
  WriteConfiguration();
  StartScheduler();
  IsolateClient();
  WaitUntilListening();
}

// The client library then finds only this spooler: no client.conf or lpoptions of the
// machine or the user, no destination named by LPDEST or PRINTER.
void PrivateSpooler::IsolateClient() {
  // An unset variable is saved as nullopt, distinct from an empty one, so that RestoreClient can
  // remove it again.
  for (const char* name : {"CUPS_SERVER", "CUPS_SERVERROOT", "HOME", "LPDEST", "PRINTER"}) {
    const char* value = std::getenv(name);
    saved_.push_back({name, value ? std::optional<std::string>(value) : std::nullopt});
  }
  ::setenv("CUPS_SERVER", Server().c_str(), 1);
  ::setenv("CUPS_SERVERROOT", folder_.Path().c_str(), 1);
  ::setenv("HOME", folder_.Path().c_str(), 1);
  ::unsetenv("LPDEST");
  ::unsetenv("PRINTER");
  cupsSetServer(nullptr);  // the library reads CUPS_SERVER afresh
}

void PrivateSpooler::RestoreClient() const {
  for (const SavedVariable& variable : saved_) {
    if (variable.value)
      ::setenv(variable.name.c_str(), variable.value->c_str(), 1);
    else
      ::unsetenv(variable.name.c_str());
  }
  cupsSetServer(nullptr);
}

PrivateSpooler::~PrivateSpooler() {
  RestoreClient();
  // A pid of -1 passed to kill would signal every process this user may signal.
  if (scheduler_ <= 0) return;
  ::kill(scheduler_, SIGTERM);
  // A frozen scheduler keeps SIGTERM pending until it is continued, so it is thawed here. Waiting
  // in the body ends it before the members, the folder among them, are destroyed; after 15 s it is
  // killed.
  Thaw();
  WaitForExit(scheduler_, CommandTimeout);
}

std::string PrivateSpooler::Server() const { return "127.0.0.1:" + std::to_string(port_); }

void PrivateSpooler::WriteConfiguration() const {
  const std::string root = folder_.Path().string();
  // Each stream is a temporary, closed at the end of its statement, so the files are complete
  // before the scheduler reads them. Allowing every operation without a login lets the commands
  // and SetReasons change printers.
  std::ofstream(folder_ / "cupsd.conf")
      << "Listen 127.0.0.1:" << port_ << "\n"
      << "Browsing No\n"
         "DefaultAuthType None\n"
         "LogLevel info\n"
         "<Policy default>\n<Limit All>\nOrder allow,deny\nAllow all\n"
         "</Limit>\n</Policy>\n"
         "<Location />\nOrder allow,deny\nAllow all\n</Location>\n";
  // FileDevice lets a printer have a file: address as its device, which AddPrinter depends on; the
  // other lines keep the scheduler's own files in the temporary folder.
  std::ofstream(folder_ / "cups-files.conf") << "FileDevice Yes\n"
                                             << "ServerRoot " << root << "\n"
                                             << "RequestRoot " << root << "/spool\n"
                                             << "CacheDir " << root << "/cache\n"
                                             << "StateDir " << root << "/state\n"
                                             << "TempDir " << root << "/temp\n"
                                             << "Printcap " << root << "/printcap\n"
                                             << "AccessLog " << root << "/log/access_log\n"
                                             << "ErrorLog " << root << "/log/error_log\n"
                                             << "PageLog " << root << "/log/page_log\n";
  std::ofstream(folder_ / "passthrough.ppd") << PassThroughDriver;
}

void PrivateSpooler::StartScheduler() {
  if (::access(Scheduler, X_OK) != 0)
    throw SpoolerUnavailable(std::string(Scheduler) + " is not installed (Debian package cups)");
  // With -f the scheduler stays in the foreground, so this pid remains its own and the signals and
  // waits reach it.
  scheduler_ = Spawn({Scheduler, "-f", "-c", (folder_ / "cupsd.conf").string(), "-s",
                      (folder_ / "cups-files.conf").string()},
                     folder_ / "log" / "scheduler.out");
  if (scheduler_ <= 0) throw SpoolerUnavailable("the scheduler could not be started");
}

void PrivateSpooler::WaitUntilListening() {
  const auto deadline = std::chrono::steady_clock::now() + StartTimeout;
  while (!Listening(port_)) {
    int status = 0;
    // The child has been reaped here, so its pid is forgotten: it no longer names this process.
    // Checking on each round also spares the full 15 s wait and lets the logs tell the reason.
    if (::waitpid(scheduler_, &status, WNOHANG) == scheduler_) {
      scheduler_ = -1;
      throw SpoolerUnavailable(
          "the scheduler stopped at once: " + ReadWholeFile(folder_ / "log" / "scheduler.out") +
          ReadWholeFile(folder_ / "log" / "error_log"));
    }
    if (std::chrono::steady_clock::now() > deadline)
      throw SpoolerUnavailable("the scheduler did not listen on " + Server());
    std::this_thread::sleep_for(PollInterval);
  }
}

void PrivateSpooler::Run(const std::vector<std::string>& arguments) const {
  const pid_t pid = Spawn(arguments, folder_ / "log" / "commands.out");
  if (pid <= 0) throw std::runtime_error(arguments[0] + " could not be started");
  // A command that ran out of time gives nullopt, which compares unequal to 0, so it fails like a
  // non-zero status.
  if (WaitForExit(pid, CommandTimeout) != 0)
    throw std::runtime_error(arguments[0] +
                             " failed: " + ReadWholeFile(folder_ / "log" / "commands.out"));
}

void PrivateSpooler::AddPrinter(const std::string& name) {
  // -E placed after -p enables the printer and lets it accept jobs; before -p it would ask for
  // encryption instead.
  Run({"/usr/sbin/lpadmin", "-p", name, "-v", "file:" + Output(name).string(), "-P",
       (folder_ / "passthrough.ppd").string(), "-E"});
}

void PrivateSpooler::MakeDefault(const std::string& name) {
  Run({"/usr/sbin/lpadmin", "-d", name});
}

std::filesystem::path PrivateSpooler::Output(const std::string& name) const {
  return folder_ / (name + ".out");
}

void PrivateSpooler::Freeze() { ::kill(scheduler_, SIGSTOP); }
void PrivateSpooler::Thaw() { ::kill(scheduler_, SIGCONT); }

void PrivateSpooler::Disable(const std::string& name) { Run({"/usr/sbin/cupsdisable", name}); }
void PrivateSpooler::Enable(const std::string& name) { Run({"/usr/sbin/cupsenable", name}); }
void PrivateSpooler::Reject(const std::string& name) { Run({"/usr/sbin/cupsreject", name}); }

void PrivateSpooler::SetReasons(const std::string& name, const std::string& reason) {
  ipp_t* request = ippNewRequest(IPP_OP_CUPS_ADD_MODIFY_PRINTER);
  char uri[HTTP_MAX_URI];
  httpAssembleURIf(HTTP_URI_CODING_ALL, uri, sizeof uri, "ipp", nullptr, "localhost", port_,
                   "/printers/%s", name.c_str());
  ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_URI, "printer-uri", nullptr, uri);
  ippAddString(request, IPP_TAG_PRINTER, IPP_TAG_KEYWORD, "printer-state-reasons", nullptr,
               reason.c_str());
  // cupsDoRequest frees the request itself; only the answer is left to delete.
  ippDelete(cupsDoRequest(CUPS_HTTP_DEFAULT, request, "/admin/"));
  // The successful statuses run up to this one, so a larger value is an error.
  if (cupsLastError() > IPP_STATUS_OK_CONFLICTING)
    throw std::runtime_error("the printer's state reasons could not be set: " +
                             std::string(cupsLastErrorString()));
}

std::vector<SpooledJob> PrivateSpooler::Jobs(const std::string& name) const {
  cups_job_t* jobs = nullptr;
  // 0 asks for the jobs of all users, and completed ones are included. On an error the count is
  // negative, so the loop is skipped and the list is empty.
  const int count = cupsGetJobs2(CUPS_HTTP_DEFAULT, &jobs, name.c_str(), 0, CUPS_WHICHJOBS_ALL);
  std::vector<SpooledJob> found;
  for (int i = 0; i < count; ++i)
    found.push_back({jobs[i].title, jobs[i].format, jobs[i].state == IPP_JSTATE_COMPLETED});
  cupsFreeJobs(count, jobs);
  return found;
}

bool PrivateSpooler::WaitForCompletedJobs(const std::string& name, std::size_t count) const {
  const auto deadline = std::chrono::steady_clock::now() + JobTimeout;
  for (;;) {
    std::size_t completed = 0;
    for (const SpooledJob& job : Jobs(name)) completed += job.completed;
    // The count covers all completed jobs the scheduler lists for the printer, not just new ones:
    // after a second job the caller passes 2. More than asked is an immediate false, as with 3
    // completed for a count of 2.
    if (completed >= count) return completed == count;
    if (std::chrono::steady_clock::now() > deadline) return false;
    std::this_thread::sleep_for(PollInterval);
  }
}

}  // namespace almanor::testing
