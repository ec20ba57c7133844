// A printer that never takes its bytes: a pseudo-terminal whose other end is never read
// stands in for it, as a device and as a file. The job is kept within its time.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <stdlib.h>
#include <termios.h>
#include <unistd.h>

#include <chrono>
#include <future>
#include <string>

#include "platform/host/HostPrinter.h"
#include "platform/host/PrinterPort.h"
#include "tests/platform/host/KeepingFolder.h"

namespace almanor {
namespace {

using namespace std::chrono_literals;
using testing::KeepingFolder;
using testing::ReadWholeFile;
using Kind = PrinterTarget::Kind;

// Far more than a pseudo-terminal holds unread.
const std::string BigJob = std::string(1 << 20, 'p') + "\f";

// A pseudo-terminal pair in raw mode; the master end is held and never read.
class StalledTerminal {
 public:
  StalledTerminal() : master_(::posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC)) {
    if (master_ < 0 || ::grantpt(master_) != 0 || ::unlockpt(master_) != 0) return;
    slave_ = ::ptsname(master_);
    const int slave = ::open(slave_.c_str(), O_RDWR | O_NOCTTY | O_CLOEXEC);
    termios modes{};
    if (slave >= 0 && ::tcgetattr(slave, &modes) == 0) {
      ::cfmakeraw(&modes);
      ::tcsetattr(slave, TCSANOW, &modes);
    }
    if (slave >= 0) ::close(slave);
  }
  ~StalledTerminal() { Release(); }
  const std::string& Slave() const { return slave_; }
  // Closing the master fails any write still waiting on the slave.
  void Release() {
    if (master_ >= 0) ::close(master_);
    master_ = -1;
  }

 private:
  int master_;
  std::string slave_;
};

struct Target {
  Kind kind;
  const char* what;
};
void PrintTo(const Target& target, std::ostream* out) { *out << target.what; }

class StalledDevice : public ::testing::TestWithParam<Target> {};

TEST_P(StalledDevice, KeepsTheJobItDidNotTakeWithinTheJobsTime) {
  StalledTerminal terminal;
  ASSERT_FALSE(terminal.Slave().empty()) << "no pseudo-terminal";
  KeepingFolder keep;
  auto printer = OpenPrinter({GetParam().kind, terminal.Slave()}, keep.keeper);
  auto printing = std::async(std::launch::async, [&] {
    printer->Send(BigJob);
    printer->EndJob();
  });
  const bool inTime = printing.wait_for(JobTimeLimit + 2s) == std::future_status::ready;
  terminal.Release();
  printing.wait();
  EXPECT_TRUE(inTime) << "the job held the program past its time";
  EXPECT_TRUE(ReadWholeFile(keep / "ALMANOR-PRINT-1.TXT") == BigJob) << "not kept whole";
}

INSTANTIATE_TEST_SUITE_P(AsATarget, StalledDevice,
                         ::testing::Values(Target{Kind::Device, "Device"}, Target{Kind::File, "File"}),
                         [](const auto& info) { return std::string(info.param.what); });

}  // namespace
}  // namespace almanor
