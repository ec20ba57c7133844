/*
 * Runs a check in a forked child that first enters namespaces of its own, so that its mounts go
 * away with it. The child sends the failures back through a pipe, and its exit status tells a
 * delivered report from a namespace that could not be set up and from a crash. The mounting and
 * filling helpers act on the calling process's view of the filesystem, so they belong inside the
 * check.
 */
#include "tests/support/SmallFilesystems.h"

#include <fcntl.h>
#include <net/if.h>
#include <sched.h>
#include <sys/ioctl.h>
#include <sys/socket.h>
#include <sys/mount.h>
#include <sys/statvfs.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstring>
#include <fstream>
#include <string>
#include <vector>

namespace almanor::testing {

namespace {

// Differs from the 0 and 1 with which the child ends after running the check.
constexpr int CannotMount = 77;

bool WriteTo(const char* file, const std::string& text) {
  std::ofstream out(file);
  out << text;
  return static_cast<bool>(out.flush());
}

bool BringUpLoopback() {
  const int probe = ::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
  if (probe < 0) return false;
  ifreq request{};
  std::strcpy(request.ifr_name, "lo");
  // The present flags are read first, because setting them replaces the whole set.
  bool up = ::ioctl(probe, SIOCGIFFLAGS, &request) == 0;
  request.ifr_flags |= IFF_UP;
  up = up && ::ioctl(probe, SIOCSIFFLAGS, &request) == 0;
  ::close(probe);
  return up;
}

// The child's own mounts: a user namespace where the user is root, unless already root.
bool EnterOwnMountNamespace(Network network) {
  // Both ids are read before unshare; in a new user namespace they show as the overflow id until
  // the maps are written.
  const uid_t uid = ::getuid();
  const gid_t gid = ::getgid();
  const int own = CLONE_NEWNS | (network == Network::OwnLoopback ? CLONE_NEWNET : 0);
  if (uid == 0) {
    if (::unshare(own) != 0) return false;
  } else {
    if (::unshare(CLONE_NEWUSER | own) != 0) return false;
    // An ordinary user may write gid_map only after setgroups is denied. The line "0 1000 1" makes
    // user 1000 root inside the namespace and maps nobody else.
    if (!WriteTo("/proc/self/setgroups", "deny") ||
        !WriteTo("/proc/self/uid_map", "0 " + std::to_string(uid) + " 1") ||
        !WriteTo("/proc/self/gid_map", "0 " + std::to_string(gid) + " 1"))
      return false;
  }
  // A new network namespace starts with its loopback down.
  if (network == Network::OwnLoopback && !BringUpLoopback()) return false;
  // Mounts made here never propagate back to the machine.
  return ::mount("none", "/", nullptr, MS_REC | MS_PRIVATE, nullptr) == 0;
}

std::string ReadAll(int fd) {
  std::string text;
  char buffer[4096];
  for (;;) {
    const ssize_t n = ::read(fd, buffer, sizeof buffer);
    if (n <= 0) return text;
    text.append(buffer, static_cast<std::size_t>(n));
  }
}

}  // namespace

std::optional<std::string> WithOwnMounts(const std::function<std::string()>& check, Network network) {
  int report[2];
  // Reported as a failure, since nullopt would tell the caller that mounting is not allowed here.
  if (::pipe2(report, O_CLOEXEC) != 0) return "no pipe for the child's report";
  const pid_t child = ::fork();
  if (child == 0) {
    ::close(report[0]);
    // _exit keeps the child from running exit handlers and flushing buffers that it shares with
    // the test process.
    if (!EnterOwnMountNamespace(network)) ::_exit(CannotMount);
    const std::string failures = check();
    const bool sent = failures.empty() ||
                      ::write(report[1], failures.data(), failures.size()) ==
                          static_cast<ssize_t>(failures.size());
    ::_exit(sent ? 0 : 1);
  }
  ::close(report[1]);
  // Read before waitpid: a report larger than the pipe would block the child while the parent
  // waited for it. The end of the report is seen only because the parent has closed its own write
  // end.
  const std::string failures = ReadAll(report[0]);
  ::close(report[0]);
  int status = 0;
  ::waitpid(child, &status, 0);
  if (WIFEXITED(status) && WEXITSTATUS(status) == CannotMount) return std::nullopt;
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return failures + "the child failed";
  return failures;
}

bool MountTmpfs(const std::filesystem::path& folder, std::size_t bytes, Access access) {
  const unsigned long flags = access == Access::ReadOnly ? MS_RDONLY : 0;
  const std::string options = "size=" + std::to_string(bytes) + ",mode=0755";
  return ::mount("tmpfs", folder.c_str(), "tmpfs", flags, options.c_str()) == 0;
}

void FillLeaving(const std::filesystem::path& folder, std::size_t room) {
  struct statvfs space {};
  if (::statvfs(folder.c_str(), &space) != 0) return;
  // f_bavail counts blocks of f_frsize bytes: 256 blocks of 4096 are 1,048,576 bytes free, so a
  // room of 4096 asks for a filler of 1,044,480.
  const std::size_t free = space.f_bavail * space.f_frsize;
  if (free <= room) return;
  std::ofstream(folder / "filler") << std::string(free - room, 'x');
}

}  // namespace almanor::testing
