// A spooler named by a host name whose name server never answers. Each case runs in a child
// with a network of its own: a UDP socket on its loopback's port 53 takes every question and
// answers none, and the name service (resolv.conf, nsswitch.conf) asks it alone. The lookup
// keeps the time of the question or job it is part of.
#include <arpa/inet.h>
#include <cups/cups.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/mount.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <cstring>
#include <functional>
#include <sstream>

#include "platform/host/HostPrinter.h"
#include "platform/host/PrinterPort.h"
#include "tests/platform/host/KeepingFolder.h"
#include "tests/platform/host/ReadinessChecks.h"
#include "tests/support/SmallFilesystems.h"

namespace almanor {
namespace {

using namespace std::chrono_literals;
using Steady = std::chrono::steady_clock;
using testing::KeepingFolder;
using testing::ReadWholeFile;
using Kind = PrinterTarget::Kind;

constexpr const char* SpoolerByName = "spooler.almanor.test:631";
constexpr std::uint16_t NameServerPort = 53;
constexpr auto WholeCheckLimit = 3s;
constexpr auto KeptWithin = JobTimeLimit + 1500ms;
constexpr const char* NoNetwork = "this machine lets no test have a network of its own";
const std::string ReportJob = "\r\n\r\n   Alaska   Juneau\r\n\f\r\n\r\n   Wyoming  Cheyenne\r\n\f";

// Inside the child: the silent name server and the name service pointed at it.
class SilentNameServer {
 public:
  explicit SilentNameServer(const testing::TemporaryFolder& folder)
      : socket_(::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0)) {
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = htons(NameServerPort);
    if (socket_ < 0 || ::bind(socket_, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
      failure = std::string("no name server on port 53: ") + std::strerror(errno) + "\n";
      return;
    }
    testing::WriteWholeFile(folder / "resolv.conf", "nameserver 127.0.0.1\n");
    testing::WriteWholeFile(folder / "nsswitch.conf", "hosts: files dns\n");
    for (const char* file : {"resolv.conf", "nsswitch.conf"}) {
      const std::string own = (folder / file).string(), machines = std::string("/etc/") + file;
      if (::mount(own.c_str(), machines.c_str(), nullptr, MS_BIND, nullptr) != 0)
        failure += machines + " could not be replaced: " + std::strerror(errno) + "\n";
    }
    ::setenv("CUPS_SERVER", SpoolerByName, 1);
    cupsSetServer(nullptr);
  }
  ~SilentNameServer() {
    if (socket_ >= 0) ::close(socket_);
  }
  SilentNameServer(const SilentNameServer&) = delete;
  SilentNameServer& operator=(const SilentNameServer&) = delete;

  std::string failure;

 private:
  int socket_;
};

// The check, in a child whose name lookups go to the silent name server; nothing when this
// machine lets no test have a network of its own.
std::optional<std::string> WithSilentNameServer(const std::function<std::string()>& check) {
  const testing::TemporaryFolder folder;
  return testing::WithOwnMounts(
      [&] {
        const SilentNameServer names(folder);
        return names.failure.empty() ? check() : names.failure;
      },
      testing::Network::OwnLoopback);
}

TEST(SilentNameServer, EachReadinessCheckPromptsWithinThreeSeconds) {
  const auto failures = WithSilentNameServer([] {
    KeepingFolder keep;
    auto printer = OpenPrinter({Kind::Spooler, ""}, keep.keeper);
    return testing::ThreeChecksEachWithin(*printer, WholeCheckLimit);
  });
  if (!failures) GTEST_SKIP() << NoNetwork;
  EXPECT_EQ(*failures, "");
}

TEST(SilentNameServer, AJobIsKeptWithinItsTime) {
  const auto failures = WithSilentNameServer([] {
    KeepingFolder keep;
    auto printer = OpenPrinter({Kind::Spooler, "almanac"}, keep.keeper);
    std::ostringstream found;
    printer->Send(ReportJob);
    const auto start = Steady::now();
    printer->EndJob();
    const auto took = std::chrono::duration_cast<std::chrono::milliseconds>(Steady::now() - start);
    if (took > KeptWithin) found << "the job took " << took.count() << " ms\n";
    if (ReadWholeFile(keep / "ALMANOR-PRINT-1.TXT") != ReportJob) found << "the job was not kept whole\n";
    return found.str();
  });
  if (!failures) GTEST_SKIP() << NoNetwork;
  EXPECT_EQ(*failures, "");
}

}  // namespace
}  // namespace almanor
